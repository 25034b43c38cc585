// Where the main window's messages and commands go, and the pulse that
// every paint and a loss of focus suspend.
#include "resources/resource_ids.h"
#include "tests/support/board_maker.h"
#include "tests/support/program_fixture.h"
#include "view/main_window.h"

namespace {

using Dispatch = ProgramTest;

// The pulse shrinks from its largest size, 18, in steps of 2, so a size below 18 proves that it
// was running before the paint reset it.
TEST_F(Dispatch, APaintShowsTheFocusStillAndRestartsThePulseAtItsLargest) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  StartAt(480);
  Then([&] {
    EXPECT_LT(pulse.size, 18) << "the pulse has ticked";
    InvalidateRect(MainWindow, nullptr, FALSE);
  });
  // InvalidateRect only asks for a paint, so the result is looked at in a later step.
  Then([&] {
    EXPECT_EQ(pulse.size, 18);
    EXPECT_EQ(pulse.direction, -1);
    EXPECT_EQ(settings.pulseEnabled, 1) << "the paint puts the flag back";
  });
  // The paint falls at about 500, the first tick comes 142 ms later, and 10 ms are left as a
  // margin.
  StartAt(500 + 142 + 10);
  Then([&] { EXPECT_EQ(pulse.size, 16) << "one tick after the restart"; });
  Run();
}

TEST_F(Dispatch, NoTickWhileTheFocusIsAwayAndAFullPulseWhenItComesBack) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  StartAt(300);
  Event(ScriptStep::What::FocusLost);
  // The steps run inside Run, after the whole script has been laid, so one step hands the size to
  // the next through this variable, which must live until Run returns.
  int32_t sizeWithoutFocus = 0;
  Then([&] { sizeWithoutFocus = pulse.size; });
  // Long enough for seven ticks of 142 ms, 994 ms in all, if the timer were still running.
  Wait(1000);
  Then([&] { EXPECT_EQ(pulse.size, sizeWithoutFocus) << "no tick arrived"; });
  Event(ScriptStep::What::FocusGained);
  Then([&] { EXPECT_EQ(pulse.size, 18); });
  Wait(142);
  Then([&] { EXPECT_EQ(pulse.size, 16); });
  Run();
}

// The pulse steps every 142 ms from its restart: still at its largest a
// millisecond before the first step, one step smaller just after, and so on.
TEST_F(Dispatch, ThePulseStepsEvery142Milliseconds) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  StartAt(300);
  Event(ScriptStep::What::FocusLost);
  Event(ScriptStep::What::FocusGained);  // the pulse restarts now
  const DWORD restart = ScriptTime();
  // The pairs stand one millisecond either side of the steps at 142, 284 and 426 ms, where the
  // size goes from 18 to 16, 14 and 12.
  constexpr struct {
    DWORD after;
    int32_t size;
  } kSteps[] = {{141, 18}, {143, 16}, {283, 16}, {285, 14}, {425, 14}, {427, 12}};
  for (const auto& step : kSteps) {
    // Taking kStep off makes the check itself fall step.after milliseconds after the restart.
    StartAt(restart + step.after - kStep);
    // The step is captured by value because the loop is long over when the check runs.
    Then([step] { EXPECT_EQ(pulse.size, step.size) << step.after << " ms after the restart"; });
  }
  Run();
}

TEST_F(Dispatch, ListedMessagesAreSwallowedAndOthersGetTheDefault) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  StartAt(300);
  Then([&] {
    // A copy, not a reference, or the comparisons below would check the cell against itself.
    const Cell corner = CellAt(0, 0);
    for (UINT message : {WM_SIZE, WM_HIBERNATE, WM_ACTIVATE}) {
      EXPECT_EQ(SendMessageW(MainWindow, message, 0, MAKELPARAM(100, 100)), 0) << message;
    }
    EXPECT_EQ(CellAt(0, 0).x, corner.x) << "a new size lays nothing out again";
    EXPECT_EQ(CellAt(0, 0).y, corner.y);
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    // Without an entry a message gets the default processing.
    SendMessageW(MainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Renamed"));
    EXPECT_EQ(WindowText(MainWindow), u"Renamed");
  });
  // WM_CLOSE is left to the default processing as well, which destroys the window; the exit code
  // of 0 and the early end show that the program followed.
  Then([&] { SendMessageW(MainWindow, WM_CLOSE, 0, 0); });
  EXPECT_EQ(Run(), 0);
  EXPECT_LT(HeadlessNow(), ScriptTime() + 100) << "WM_CLOSE ended the program at once";
}

TEST_F(Dispatch, ACommandActsTheSameWhateverItsNotificationCode) {
  UseDefaults();
  // Without the intro a game is dealt at the start, so there is already a seed to compare with
  // when the first step runs.
  settings.showIntro = 0;
  settings.confirmNewGame = 0;
  StoreState();
  int32_t firstSeed = 0;
  Then([&] {
    firstSeed = game.seed;
    // The low word carries the command and the high word the notification code. Menu is sent with
    // 0 and New with 1, so a handler that looked at the whole value would miss New.
    EXPECT_EQ(SendMessageW(MainWindow, WM_COMMAND, MAKEWPARAM(Command::Menu, 0), 0), 0);
    EXPECT_EQ(game.seed, firstSeed) << "the Menu button's command does nothing";
    EXPECT_EQ(SendMessageW(MainWindow, WM_COMMAND, MAKEWPARAM(Command::New, 1), 0), 0);
    EXPECT_NE(game.seed, firstSeed) << "New with notification code 1 starts a game";
    EXPECT_EQ(status.gameInProgress, 1);
  });
  EXPECT_EQ(Run(), 0);
}

// The tap marks the pair at (5,5) and (5,6). The first assertion makes sure of that, since
// otherwise the checks for a dropped group would pass with nothing to drop. SendMessageW returns
// only when the message has been handled, so the result can be checked in the same step.
TEST_F(Dispatch, AChangeOfSettingsDropsTheMarkedGroup) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Tap(115, 135);
  Then([&] {
    ASSERT_EQ(selection.active, 1);
    SendMessageW(MainWindow, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(selection.active, 0);
    EXPECT_EQ(CellAt(5, 5).selected, 0);
    EXPECT_EQ(CellAt(5, 6).selected, 0);
  });
  Run();
}

}  // namespace
