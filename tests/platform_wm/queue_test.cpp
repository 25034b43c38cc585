// The order in which the queue hands out messages, sending, quitting, and
// the end of a headless run.
#include "wm_fixture.h"

namespace {

using Names = std::vector<std::string>;
// Each test makes a window, queues work for it by posts, timers or a headless script, and takes
// the messages out with RunLoop or with GetMessageW and PeekMessageW directly. After a RunLoop the
// fixture's record is read through NamesFor, which keeps just the listed messages in order, or Of,
// which is used to count one kind. A test's handler sees messages as they arrive: it returns false
// to let them go on, or true once it has set the answer. A run ends by PostQuitMessage or when the
// headless script has nothing more to give.
const std::vector<UINT> kQueued{WM_USER,    WM_LBUTTONDOWN, WM_LBUTTONUP,
                                WM_KEYDOWN, WM_PAINT,       WM_TIMER};

TEST_F(WmTest, PostedComeBeforeInputThenPaintThenTimer) {
  HWND w = MakeWindow({0, 0, 240, 268});
  SetTimer(w, 7, 10, nullptr);
  Sleep(20);  // the timer is due and the window still waits for its first paint
  HeadlessScript({{0, ScriptStep::What::Tap, 5, 5}, {0, ScriptStep::What::Key, 0, 0, VK_RETURN}});
  // Posted last yet expected first: the order comes from the kind of message, not from its
  // arrival.
  PostMessageW(w, WM_USER, 0, 0);
  handler = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    // The first tick stops the timer and quits, so exactly one WM_TIMER is recorded.
    if (message == WM_TIMER) KillTimer(window, 7);
    if (message == WM_TIMER) PostQuitMessage(0);
    return false;
  };
  RunLoop();
  EXPECT_EQ(NamesFor(w, kQueued), (Names{"WM_USER", "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_KEYDOWN",
                                         "WM_PAINT", "WM_TIMER"}));
}

TEST_F(WmTest, PaintsAndTicksWaitForMessagesPostedMeanwhile) {
  HWND w = MakeWindow({0, 0, 100, 100});
  SetTimer(w, 1, 50, nullptr);
  int posts = 0;
  // Each paint posts a message: it must be handed out before the next tick.
  handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_TIMER && posts < 3) {
      ++posts;
      PostMessageW(window, WM_USER, 0, 0);
      InvalidateRect(window, nullptr, FALSE);
    }
    // The third tick both posts and quits. Its WM_USER still comes out, as posted messages go
    // before the quit, but its paint does not, so the list ends with WM_USER.
    if (message == WM_TIMER && posts == 3) PostQuitMessage(0);
    return false;
  };
  RunLoop();
  EXPECT_EQ(NamesFor(w, {WM_USER, WM_PAINT, WM_TIMER}),
            (Names{"WM_PAINT", "WM_TIMER", "WM_USER", "WM_PAINT", "WM_TIMER", "WM_USER", "WM_PAINT",
                   "WM_TIMER", "WM_USER"}));
}

TEST_F(WmTest, SendMessageCallsTheProcedureAtOnceAndNests) {
  HWND w = MakeWindow({0, 0, 10, 10});
  std::vector<int> trace;
  handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT* answer) {
    if (message != WM_USER) return false;
    // A call adds its number on entry and the negative on return, so nesting shows as 3, 2, 1, 0
    // and then 0, -1, -2, -3. The answers grow by one on the way back, from 0 to 3.
    trace.push_back(static_cast<int>(wParam));
    *answer = wParam == 0 ? 0 : 1 + SendMessageW(window, WM_USER, wParam - 1, 0);
    trace.push_back(-static_cast<int>(wParam));
    return true;
  };
  EXPECT_EQ(SendMessageW(w, WM_USER, 3, 0), 3);
  EXPECT_EQ(trace, (std::vector<int>{3, 2, 1, 0, 0, -1, -2, -3}));
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(&trace), WM_USER, 3, 0), 0) << "not a window";
}

TEST_F(WmTest, QuitEndsGetMessageWithItsCodeAfterWhatWasPostedBefore) {
  HWND w = MakeWindow({0, 0, 10, 10});
  // Clears the window's first paint, which would otherwise be waiting in the queue as well.
  ValidateRect(w, nullptr);
  PostMessageW(w, WM_USER, 0, 0);
  PostQuitMessage(3);
  PostMessageW(w, WM_USER + 1, 0, 0);
  MSG msg{};
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1) << "posted messages go before the quit";
  // GetMessageW returns false for WM_QUIT but still fills msg, with the exit code in wParam.
  EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WmTest, RunEndsWhenTheScriptIsDoneEvenWithATimerRunning) {
  HWND w = MakeWindow({0, 0, 10, 10});
  SetTimer(w, 100, 142, nullptr);
  HeadlessSetIdleLimit(1000);
  HeadlessScript({{300, ScriptStep::What::Tap, 1, 1}});
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_LE(HeadlessNow(), 1300u);
  // The run ends 1000 ms after the script's last step at 300. Ticks fall every 142 ms: the ninth
  // at 1278, while the tenth would be at 1420.
  EXPECT_EQ(Of(w, WM_TIMER).size(), 9u) << "ticks up to 1300 ms";
  EXPECT_EQ(Of(w, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WmTest, RunEndCallbackRunsOnceBeforeTheQuit) {
  HWND w = MakeWindow({0, 0, 10, 10});
  int calls = 0;
  HeadlessOnRunEnd([&] {
    ++calls;
    // The message posted from the callback must still be delivered, and must not make the run end
    // a second time.
    PostMessageW(w, WM_USER, 0, 0);
  });
  RunLoop();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Of(w, WM_USER).size(), 1u);
}

TEST_F(WmTest, PeekMessageLeavesWhatItDoesNotRemove) {
  HWND w = MakeWindow({0, 0, 10, 10});
  ValidateRect(w, nullptr);
  PostMessageW(w, WM_USER, 1, 0);
  PostMessageW(w, WM_USER + 1, 2, 0);
  MSG msg{};
  // The filter reaches past the WM_USER ahead of it, and PM_NOREMOVE leaves the queue as it was,
  // so the unfiltered reads below still give 1 and then 2.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WmTest, MessagesForADestroyedWindowAreDropped) {
  HWND w = MakeWindow({0, 0, 10, 10});
  PostMessageW(w, WM_USER, 0, 0);
  DestroyWindow(w);
  MSG msg{};
  // Destroying the window took its waiting message with it; below, a post to the dead handle is
  // refused.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));
}

TEST_F(WmTest, TheHelpKeyAsksTheActiveWindowForHelp) {
  HWND w = MakeWindow({0, 0, 240, 268});
  HeadlessScript(
      {{0, ScriptStep::What::Key, 0, 0, VK_F1}, {10, ScriptStep::What::Key, 0, 0, VK_RETURN}});
  handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) PostQuitMessage(0);
    return false;
  };
  RunLoop();
  // F1 gives its own WM_KEYDOWN and then WM_HELP; the last WM_KEYDOWN is the Return that ends the
  // loop.
  EXPECT_EQ(NamesFor(w, {WM_KEYDOWN, WM_HELP}), (Names{"WM_KEYDOWN", "WM_HELP", "WM_KEYDOWN"}));
}

}  // namespace
