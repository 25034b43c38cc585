/*
 * Captures every message sent to windows of one registered class during a headless run and lets a
 * test answer messages itself. SetUp publishes the running fixture through the static current, the
 * window procedure appends to its log and then asks its handler, and NamesFor and Of filter that
 * log afterwards. Outside the span from SetUp to TearDown, current is null and the procedure gives
 * just the default answer.
 */
#include "wm_fixture.h"

#include <algorithm>

#include "resources/program_identity.h"

WmTest* WmTest::current = nullptr;

std::string Name(UINT message) {
  const char* name = MessageName(message);
  return name ? name : "0x" + std::to_string(message);
}

LRESULT WmTest::RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current) {
    // Logged before the handler runs, so messages that a handler sends in turn come later in the
    // log.
    current->log.push_back({window, message, wParam, lParam, GetTickCount()});
    LRESULT answer = 0;
    if (current->handler && current->handler(window, message, wParam, lParam, &answer))
      return answer;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void WmTest::SetUp() {
  UseIdentity(&GameIdentity());  // the game's settings, as a developer names them
  StartHeadless();
  current = this;
  // Static, because a class name can be registered once per process while SetUp runs for each
  // test.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"WmTest";
    registered = RegisterClassW(&windowClass) != 0;
  }
  ASSERT_TRUE(registered);
}

void WmTest::TearDown() {
  if (HasFailure())
    std::printf(
        "%s\n",
        SaveScreen(::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
  // Cleared before the restart: the handler may hold references to locals of the test body, which
  // has already returned.
  handler = nullptr;
  StartHeadless();
  current = nullptr;
}

HWND WmTest::MakeWindow(RECT r, DWORD style, HWND owner, LPCWSTR title, DWORD exStyle) {
  // Edges become position and size: {10, 20, 110, 70} makes a window of 100 x 50 at (10, 20).
  return CreateWindowExW(exStyle, u"WmTest", title, style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, owner, nullptr, nullptr, nullptr);
}

HWND WmTest::MakeChild(HWND parent, RECT r, DWORD style, int id) {
  // For a WS_CHILD window the menu parameter carries the control id, hence the cast.
  return CreateWindowExW(0, u"WmTest", u"", style | WS_CHILD, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

int WmTest::RunLoop() {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

std::vector<std::string> WmTest::NamesFor(HWND window, std::vector<UINT> only) const {
  std::vector<std::string> names;
  for (const Received& r : log)
    if (r.window == window &&
        (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end()))
      names.push_back(Name(r.message));
  return names;
}

std::vector<Received> WmTest::Of(HWND window, UINT message) const {
  std::vector<Received> out;
  for (const Received& r : log)
    if (r.window == window && r.message == message) out.push_back(r);
  return out;
}

std::string WmTest::SaveScreen(const char* name) const {
  const std::string path = ::testing::TempDir() + "wm_" + name + ".png";
  return HeadlessWritePng(path) ? "screen written to " + path : "screen could not be written";
}
