// Timers on the virtual clock.
#include "wm_fixture.h"

namespace {

std::vector<DWORD> TickTimes(const std::vector<Received>& ticks) {
  std::vector<DWORD> times;
  for (const Received& r : ticks) times.push_back(r.time);
  return times;
}

TEST_F(WmTest, TimerTicksEveryPeriodAndOnlyWhenDue) {
  HWND w = MakeWindow({0, 0, 10, 10});
  SetTimer(w, 100, 142, nullptr);
  HeadlessSetIdleLimit(600);
  RunLoop();
  // 142 times four is 568; the fifth tick would fall at 710, past the idle limit of 600.
  EXPECT_EQ(TickTimes(Of(w, WM_TIMER)), (std::vector<DWORD>{142, 284, 426, 568}));
  for (const Received& r : Of(w, WM_TIMER)) EXPECT_EQ(r.wParam, 100u);
}

TEST_F(WmTest, SettingATimerAgainRestartsItFromAFullPeriod) {
  HWND w = MakeWindow({0, 0, 10, 10});
  SetTimer(w, 100, 142, nullptr);
  HeadlessSetIdleLimit(0);
  HeadlessScript(
      {CheckAt(200, [w] { SetTimer(w, 100, 142, nullptr); }), {500, ScriptStep::What::Checkpoint}});
  RunLoop();
  // Setting the timer at 200 moves the next tick to 200 + 142 = 342. Left alone, it would have
  // ticked at 284.
  EXPECT_EQ(TickTimes(Of(w, WM_TIMER)), (std::vector<DWORD>{142, 342, 484}))
      << "one timer, not two";
}

TEST_F(WmTest, ALongPauseGivesOneLateTickNotABurst) {
  HWND w = MakeWindow({0, 0, 10, 10});
  SetTimer(w, 100, 100, nullptr);
  // Ten periods pass with no message pumped. The single overdue tick comes at 1050, and the next
  // is counted from there, so 1150 and not 1100.
  Sleep(1050);
  HeadlessSetIdleLimit(1200);
  RunLoop();
  EXPECT_EQ(TickTimes(Of(w, WM_TIMER)), (std::vector<DWORD>{1050, 1150}));
}

TEST_F(WmTest, KilledTimersAndTimersOfDestroyedWindowsStop) {
  HWND a = MakeWindow({0, 0, 10, 10});
  HWND b = MakeWindow({0, 0, 10, 10});
  SetTimer(a, 1, 100, nullptr);
  SetTimer(b, 1, 100, nullptr);
  SetTimer(b, 2, 100, nullptr);
  EXPECT_TRUE(KillTimer(a, 1));
  EXPECT_FALSE(KillTimer(a, 1));
  DestroyWindow(b);
  MSG msg{};
  // Any timer still alive would be five periods overdue by now, so the peek would find it.
  Sleep(500);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(WmTest, TimerCallbackIsCalledInsteadOfTheProcedure) {
  HWND w = MakeWindow({0, 0, 10, 10});
  // Static, so that the captureless lambda below can reach it, and set to zero again for repeated
  // runs in one process.
  static int called = 0;
  called = 0;
  SetTimer(w, 5, 10, [](HWND, UINT message, UINT id, DWORD) {
    if (message == WM_TIMER && id == 5) ++called;
  });
  HeadlessSetIdleLimit(35);
  RunLoop();
  // Ticks fall at 10, 20 and 30; 40 is past the limit of 35.
  EXPECT_EQ(called, 3);
  EXPECT_TRUE(Of(w, WM_TIMER).empty());
}

}  // namespace
