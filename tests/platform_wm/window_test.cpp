// Activation and focus, where input goes, and the end of windows.
#include "wm_fixture.h"

#include "platform/backend.h"

namespace {

using What = ScriptStep::What;
using Names = std::vector<std::string>;

TEST_F(WmTest, ActiveWindowIsTheTopmostEnabledOneThatIsNotAStrip) {
  HWND main = MakeWindow({0, 0, 240, 268});
  // The strip is made after main and so lies above it. Only WS_EX_NOACTIVATE keeps it from being
  // the active window.
  MakeWindow({0, 268, 240, 294}, WS_POPUP | WS_VISIBLE, nullptr, nullptr, WS_EX_NOACTIVATE);
  EXPECT_EQ(GetActiveWindow(), main);
  HWND box = MakeWindow({20, 60, 220, 200}, WS_POPUP | WS_VISIBLE, main, u"");
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_EQ(GetFocus(), box);
  // Main gained the focus when it was made and lost it when the box became active.
  EXPECT_EQ(NamesFor(main, {WM_SETFOCUS, WM_KILLFOCUS}), (Names{"WM_SETFOCUS", "WM_KILLFOCUS"}));
  ShowWindow(box, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), main);
  ShowWindow(box, SW_SHOW);
  // The box stays visible and on top, so being disabled is the only reason activation falls back
  // to main.
  EnableWindow(box, FALSE);
  EXPECT_EQ(GetActiveWindow(), main);
  EnableWindow(box, TRUE);
  DestroyWindow(box);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(WmTest, DesktopFocusChangesReachTheWindowWithTheFocus) {
  HWND main = MakeWindow({0, 0, 240, 268});
  HeadlessScript({{10, What::FocusLost}, {20, What::FocusGained}});
  RunLoop();
  EXPECT_EQ(NamesFor(main, {WM_SETFOCUS, WM_KILLFOCUS}),
            (Names{"WM_SETFOCUS", "WM_KILLFOCUS", "WM_SETFOCUS"}));
  EXPECT_EQ(GetActiveWindow(), main) << "active whether or not the desktop window has the focus";

  // With a dialog active, the same desktop changes must reach the control that holds the focus and
  // pass main by.
  HWND dialog = MakeWindow({0, 0, 240, 268}, WS_POPUP | WS_VISIBLE, main, u"");
  HWND control = MakeChild(dialog, {10, 10, 50, 30});
  SetFocus(control);
  // Drops the focus messages caused by making the dialog and by SetFocus, leaving only those from
  // the script.
  log.clear();
  HeadlessScript({{30, What::FocusLost}, {40, What::FocusGained}});
  RunLoop();
  EXPECT_EQ(NamesFor(control, {WM_SETFOCUS, WM_KILLFOCUS}), (Names{"WM_KILLFOCUS", "WM_SETFOCUS"}));
  EXPECT_TRUE(NamesFor(main, {WM_SETFOCUS, WM_KILLFOCUS}).empty());
}

// One tap and where it should arrive. The client point is relative to the receiving window and is
// not looked at when the index is -1.
struct HitCase {
  POINT screen;
  int window;  // index into the windows made below, -1 for none
  POINT client;
};

TEST_F(WmTest, TapsGoToTheWindowUnderThePointInItsClientCoordinates) {
  HWND main = MakeWindow({0, 0, 240, 268});
  // Child rectangles are relative to the parent. The panel starts at screen (20, 30) and the
  // button at (10, 10) within it, so the button covers (30, 40) up to but not including (70, 60).
  // A tap at (69, 59) is its last pixel, client (39, 19), while x = 70 is already the panel's, at
  // client (50, 15).
  HWND panel = MakeChild(main, {20, 30, 120, 130}, WS_VISIBLE, 1);
  HWND button = MakeChild(panel, {10, 10, 50, 30}, WS_VISIBLE, 2);
  HWND off = MakeChild(panel, {60, 10, 90, 30}, WS_VISIBLE | WS_DISABLED, 3);
  HWND popup =
      MakeWindow({150, 150, 200, 200}, WS_POPUP | WS_VISIBLE, nullptr, nullptr, WS_EX_NOACTIVATE);
  MakeChild(main, {200, 10, 230, 20}, 0, 4);  // hidden
  // The order matters, since HitCase::window indexes this array.
  const HWND windows[] = {main, panel, button, off, popup};
  // clang-format off
  const HitCase cases[] = {
      {{5, 5}, 0, {5, 5}},          {{25, 35}, 1, {5, 5}},     {{35, 45}, 2, {5, 5}},
      {{69, 59}, 2, {39, 19}},      {{70, 45}, 1, {50, 15}},  // the disabled child's parent
      {{160, 160}, 4, {10, 10}},    {{205, 15}, 0, {205, 15}}, {{239, 267}, 0, {239, 267}},
      {{100, 280}, -1, {}},  // nothing there
  };
  // clang-format on
  std::vector<ScriptStep> script;
  DWORD t = 10;
  // Each tap has its own millisecond, so the messages in the log can be matched to the cases in
  // order.
  for (const HitCase& c : cases) script.push_back({t++, What::Down, c.screen.x, c.screen.y});
  HeadlessScript(script);
  RunLoop();
  std::vector<Received> downs;
  for (const Received& r : log)
    if (r.message == WM_LBUTTONDOWN) downs.push_back(r);
  // Counts only the cases that should produce a message, so it runs separately from the case
  // index.
  size_t next = 0;
  for (const HitCase& c : cases) {
    // A tap on nothing must leave no message, so it uses up no entry in downs.
    if (c.window < 0) continue;
    // Stops the test before the index below can run past the end when a tap was lost.
    ASSERT_LT(next, downs.size());
    const Received& r = downs[next++];
    EXPECT_EQ(r.window, windows[c.window]) << "at " << c.screen.x << ", " << c.screen.y;
    EXPECT_EQ(GET_X_LPARAM(r.lParam), c.client.x) << "at " << c.screen.x << ", " << c.screen.y;
    EXPECT_EQ(GET_Y_LPARAM(r.lParam), c.client.y) << "at " << c.screen.x << ", " << c.screen.y;
  }
  // Catches extra messages, such as one from the tap at (100, 280): nine taps, eight arrivals.
  EXPECT_EQ(next, downs.size());
}

TEST_F(WmTest, KeysGoToTheFocusWithinTheActiveWindow) {
  HWND main = MakeWindow({0, 0, 240, 268});
  HWND child = MakeChild(main, {0, 0, 10, 10});
  // The focus moves at 20, between the two keys, so VK_LEFT goes to main and VK_F1 to the child.
  HeadlessScript({{10, What::Key, 0, 0, VK_LEFT},
                  CheckAt(20, [child] { SetFocus(child); }),
                  {30, What::Key, 0, 0, VK_F1}});
  RunLoop();
  ASSERT_EQ(Of(main, WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(main, WM_KEYDOWN)[0].wParam, VK_LEFT);
  ASSERT_EQ(Of(child, WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(child, WM_KEYDOWN)[0].wParam, VK_F1);
  EXPECT_EQ(Of(child, WM_KEYUP).size(), 1u);
}

TEST_F(WmTest, DesktopCloseIsWmCloseForTheMainWindowWhoseDefaultDestroysIt) {
  HWND main = MakeWindow({0, 0, 240, 268}, WS_VISIBLE, nullptr, u"Vededuda");
  // An owned popup lies above main, so the close request has to pick the main window and not
  // simply the topmost one.
  MakeWindow({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, main, u"");
  HWND child = MakeChild(main, {0, 0, 10, 10});
  // First due at 100, long after the close at 5, so no tick may turn up for main.
  SetTimer(main, 1, 100, nullptr);
  // The handler only posts the quit message that ends RunLoop. Returning false leaves WM_CLOSE to
  // the default handling, which destroys the window.
  handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return false;
  };
  HeadlessScript({{5, What::Close}});
  RunLoop();
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(child));
  std::vector<HWND> destroyed;
  for (const Received& r : log)
    if (r.message == WM_DESTROY) destroyed.push_back(r.window);
  // Must hold before the entries are indexed. The three are the popup, main and the child.
  ASSERT_EQ(destroyed.size(), 3u);
  EXPECT_EQ(destroyed[1], main) << "owned windows go first, then the window, then its children";
  EXPECT_EQ(destroyed[2], child);
  EXPECT_TRUE(Of(main, WM_TIMER).empty());
}

TEST_F(WmTest, MainWindowTitleIsTheDesktopTitleAndWindowsAreFoundByClassAndTitle) {
  HWND main = MakeWindow({0, 0, 240, 268}, WS_VISIBLE, nullptr, u"Vededuda");
  HWND child = MakeChild(main, {0, 0, 10, 10});
  HeadlessScreen();
  EXPECT_EQ(HeadlessTitle(), "Vededuda");
  SetWindowTextW(main, u"Vededuda \u00e9");
  // The window text is UTF-16 and the desktop title UTF-8, so U+00E9 becomes the two bytes C3 A9.
  EXPECT_EQ(HeadlessTitle(), "Vededuda \xc3\xa9");
  WCHAR text[4];
  // Room for four characters holds three and the terminator, which the returned length leaves out.
  EXPECT_EQ(GetWindowTextW(main, text, 4), 3);
  EXPECT_EQ(std::u16string(text), u"Ved");
  EXPECT_EQ(FindWindowW(u"WmTest", u"Vededuda \u00e9"), main);
  // Class names match whatever their case, and a null title matches any window of the class.
  EXPECT_EQ(FindWindowW(u"wmtest", nullptr), main);
  EXPECT_EQ(FindWindowW(u"WmTest", u"Other"), nullptr);
  EXPECT_EQ(GetWindow(main, GW_CHILD), child);
  EXPECT_EQ(GetParent(child), main);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ((std::vector<LONG>{work.left, work.top, work.right, work.bottom}),
            (std::vector<LONG>{0, 0, 240, 268}));
}

// Dialogs come and go in turn through every slot of the table; each must
// give its pixels back, or every slot keeps a screenful.
TEST_F(WmTest, ADestroyedWindowGivesItsPixelsBack) {
  HWND main = MakeWindow({0, 0, 240, 268});
  const size_t withMain = WindowPixelBytes();
  // Four bytes for each pixel: 240 * 268 * 4 = 257280 for main alone.
  EXPECT_GE(withMain, size_t{240} * 268 * 4);
  // Twice the table size, so slots must be used again. A slot that was not freed would make
  // MakeWindow fail before the loop ends.
  for (int i = 0; i < 2 * kMaxWindows; ++i) {
    HWND dialog = MakeWindow({0, 0, 240, 268}, WS_POPUP | WS_VISIBLE, main, u"");
    ASSERT_NE(dialog, nullptr);
    DestroyWindow(dialog);
  }
  // Compared with the figure taken before the loop, so pixels kept by even one dialog would show.
  EXPECT_EQ(WindowPixelBytes(), withMain);
  DestroyWindow(main);
  EXPECT_EQ(WindowPixelBytes(), 0u);
}

// At namespace scope, so that the captureless lambda standing in for open can count its calls.
int opensAsked = 0;

// A backend that cannot show a screen makes no top-level window, and is
// asked once; children of nothing cannot be made either.
TEST_F(WmTest, NoWindowIsMadeWhenTheScreenCannotOpen) {
  // A copy of the backend in use, with only open replaced.
  Backend refusing = CurrentBackend();
  refusing.open = [](int, int) {
    ++opensAsked;
    return false;
  };
  UseBackend(&refusing);
  EXPECT_EQ(MakeWindow({0, 0, 240, 268}, WS_VISIBLE, nullptr, u"Vededuda"), nullptr);
  // Fails like the first attempt, but from the remembered refusal: the count below stays at one.
  EXPECT_EQ(MakeWindow({0, 0, 240, 268}, WS_VISIBLE, nullptr, u"Vededuda"), nullptr);
  EXPECT_EQ(opensAsked, 1);
  EXPECT_EQ(FindWindowW(u"WmTest", u"Vededuda"), nullptr);
  EXPECT_EQ(WindowPixelBytes(), 0u);
  // Puts the headless backend back before refusing, a local, goes out of scope. The checks above
  // are EXPECT and not ASSERT, so a failed one still reaches this line.
  StartHeadless();
}

}  // namespace
