// The main window, resources and loop of the shell tests.
#include "tests/platform_ui/ui_fixture.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/wm/window_manager.h"
#include "tests/support/bmp_file.h"

namespace uitest {

// MainProc has no access to the fixture object, so it records into this global; SetUp clears it so
// that no test sees another's messages.
MainLog mainLog;

namespace {

// clang-format off
constexpr MenuItemTemplate kGameItems[] = {
    {u"Undo", kUndo, MF_STRING},         {u"New Game", kNew, MF_STRING},  {nullptr, 0, MF_SEPARATOR},
    {u"Statistics", kStatistics, MF_STRING}, {u"Options", kOptions, MF_STRING}, {nullptr, 0, MF_SEPARATOR},
    {u"About", kAbout, MF_STRING},       {u"Exit", kExit, MF_STRING},
};
// clang-format on
constexpr MenuPopupTemplate kPopups[] = {{nullptr, kGameItems}};
constexpr MenuTemplate kMenu100{kPopups};
// Each button gives its command, the string resource of its caption, and whether it opens a popup
// and which: the second sends nothing itself but opens popup 0 of menu 100.
constexpr MenuBarButton kMainButtons[] = {{kNew, 119, false, 0}, {kMenu, 120, true, 0}};
constexpr MenuBarTemplate kBar12{100, kMainButtons};
constexpr MenuBarButton kDoneButtons[] = {{kDone, 123, false, 0}};
constexpr MenuBarTemplate kBar121{0, kDoneButtons};
constexpr MenuBarButton kTwoButtons[] = {{kDone, 123, false, 0}, {kReset, 126, false, 0}};
constexpr MenuBarTemplate kBar125{0, kTwoButtons};

// A picture of 32 x 12 pixels, all of one gray.
const std::vector<uint8_t> kPicture = SolidBmp(32, 12, RGB(0x60, 0x60, 0x60));

// The entries hold plain pointers, so what they point at must live as long as the table. kPicture
// is filled at run time and has to stay defined above it. The string sizes include the terminating
// zero.
const ResourceEntry kResources[] = {
    {RT_RCDATA, MAKEINTRESOURCEW(kMainBar), &kBar12, sizeof kBar12},
    {RT_RCDATA, MAKEINTRESOURCEW(kDoneBar), &kBar121, sizeof kBar121},
    {RT_RCDATA, MAKEINTRESOURCEW(kTwoButtonBar), &kBar125, sizeof kBar125},
    {RT_MENU, MAKEINTRESOURCEW(100), &kMenu100, sizeof kMenu100},
    {RT_STRING, MAKEINTRESOURCEW(119), u"New", sizeof u"New"},
    {RT_STRING, MAKEINTRESOURCEW(120), u"Menu", sizeof u"Menu"},
    {RT_STRING, MAKEINTRESOURCEW(123), u"Done", sizeof u"Done"},
    {RT_STRING, MAKEINTRESOURCEW(126), u"Reset", sizeof u"Reset"},
    {RT_BITMAP, u"PICTURE", kPicture.data(), kPicture.size()},
};

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The identifier is in the low word of wParam, for bar buttons and menu items alike.
      mainLog.commands.push_back(LOWORD(wParam));
      return 0;
    case WM_PAINT: {
      ++mainLog.paints;
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint also validate the window; without them WM_PAINT would keep coming.
      // The stock brush is not owned here and is not deleted.
      HDC dc = BeginPaint(window, &paint);
      RECT box{};
      GetClientRect(window, &box);
      FillRect(dc, &box, GetStockObject(LTGRAY_BRUSH));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_TIMER:
      ++mainLog.ticks;
      mainLog.activeAtLastTick = GetActiveWindow();
      return 0;
    case WM_LBUTTONDOWN:
      ++mainLog.taps;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// The order matters: the backend is reset before any window is made, and the resources are set
// before SHCreateMenuBar looks up kMainBar among them.
void UiTest::SetUp() {
  script::Reset();
  mainLog = MainLog{};
  SetModuleResources(kResources);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = u"UiTestMain";
  RegisterClassW(&windowClass);  // 0 after the first test: the class stays
  // The window ends at row 268, leaving rows 268 to 293 of the 294 row screen to the bar.
  main = CreateWindowExW(0, u"UiTestMain", u"UiTest", WS_VISIBLE, 0, 0, 240, 268, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(main, nullptr);
  SHMENUBARINFO bar{
      sizeof(SHMENUBARINFO), main, 0, kMainBar, GetModuleHandleW(nullptr), 0, 0, nullptr, 0};
  ASSERT_TRUE(SHCreateMenuBar(&bar));
  mainBar = bar.hwndMB;
  // The first WM_PAINT is sent here and not left for the test's own loop.
  UpdateWindow(main);
}

void UiTest::TearDown() {
  // A check that was queued but never reached would fail nothing by itself, so the script is asked
  // before the windows go.
  script::ExpectEveryCheckpointRan();
  ResetWindowManager();
}

// GetMessageW returns 0 for WM_QUIT, which arrives when the script is played out. A test may queue
// more steps and call this again.
void UiTest::RunMainLoop() {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void UiTest::Screenshot(const char* what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite name is the alias given to TEST_F, so the files are told apart as in
  // "Menu_AGrayedItemDoesNothingAndEscapeCloses_grayed.png".
  script::SaveScreen(std::string(info->test_suite_name()) + "_" + info->name() + "_" + what +
                     ".png");
}

// The fixture's own windows are counted too, so tests compare against a count taken beforehand.
// The buffer has room for kMaxWindows handles.
int TopLevelCount() {
  std::array<HWND, kMaxWindows> all{};
  return TopLevelsInZOrder(all);
}

}  // namespace uitest
