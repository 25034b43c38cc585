// The focus pulse: its walk through the sizes and the guards of a tick.
#include <vector>

#include "rules/bubble_set.h"
#include "tests/support/table_cases.h"
#include "view/pulse.h"
#include "view_fixture.h"
#include "view_window.h"

TEST(ViewPulse, WalksDownAndUpFromARestAndAgain) {
  game.cellSize = kCellSize;
  pulse = {kCellSize - 2, -1};
  std::vector<int> sizes;
  // One round takes eight ticks, four from 18 down to 10 and four back up; sixteen ticks run it
  // twice, so the turn at the top is checked too.
  for (int tick = 0; tick < 16; ++tick) {
    StepPulse();
    sizes.push_back(pulse.size);
  }
  const std::vector<int> expected = {16, 14, 12, 10, 12, 14, 16, 18,
                                     16, 14, 12, 10, 12, 14, 16, 18};
  EXPECT_EQ(sizes, expected);
}

namespace {

struct Guard : NamedCase {
  bool mainActive;
  int gameInProgress;
  UINT timerId;
  bool steps;
};

// Each refused row differs from the first in a single field, so a failing case points at one
// guard.
const Guard kGuards[] = {
    {"a tick of the pulse timer", true, 1, kPulseTimerId, true},
    {"main window not active", false, 1, kPulseTimerId, false},
    {"no game in progress", true, 0, kPulseTimerId, false},
    {"another timer", true, 1, kPulseTimerId + 1, false},
};

class PulseGuardTest : public WindowTest, public ::testing::WithParamInterface<Guard> {};

}  // namespace

TEST_P(PulseGuardTest, TickStepsAndRedrawsTheFocusCellOnlyWhenAllowed) {
  const Guard& guard = GetParam();
  LoadBoard({"01", "23"}, 40, 40);
  settings.pulseEnabled = 1;
  status.gameInProgress = guard.gameInProgress;
  cursor = {1, 1};
  SetMainActive(guard.mainActive);
  const Cell& focus = CellAt(1, 1);
  // Read after the change of active window, so that only what happens from the tick on can make a
  // difference.
  const COLORREF before = ScreenAt(focus.x + 10, focus.y + 10);

  EXPECT_EQ(PulseTick(MainWindow, guard.timerId), 0);

  EXPECT_EQ(pulse.size, guard.steps ? 16 : 18);
  const COLORREF after = ScreenAt(focus.x + 10, focus.y + 10);
  if (guard.steps) {
    // Cell (1, 1) holds 3, hence the fourth 20-pixel row of the pulse sheet; x = 10 falls in its
    // first column, the one expected at size 16.
    EXPECT_EQ(after, SheetPixel(kPulseSheetId, 10, 3 * 20 + 10)) << SaveScreen("pulse_tick");
  } else {
    EXPECT_EQ(after, before) << SaveScreen("pulse_ignored");
  }
}

INSTANTIATE_TEST_SUITE_P(Guards, PulseGuardTest, ::testing::ValuesIn(kGuards), CaseName<Guard>);

// The grayscale set has no pulse sheet of its own: every size comes from
// the sprite sheet, and a cleared pulse flag shows the small bubble.
TEST_F(WindowTest, PulseWithTheGrayscaleSetDrawsTheSmallBubble) {
  settings.bubbleSet = BubbleSet::Grayscale;
  // SetUp loaded the sets under the default settings, so they are released and loaded again under
  // the new choice.
  ReleaseBubbleSets();
  LoadBoard({"01", "23"}, 40, 40);
  status.gameInProgress = 1;
  cursor = {0, 1};
  SetMainActive(true);
  LoadBubbleSets();
  ASSERT_EQ(settings.pulseEnabled, 0);
  PulseTick(MainWindow, kPulseTimerId);
  const Cell& focus = CellAt(0, 1);
  // The small bubble is 14 wide and starts (20 - 14) / 2 = 3 pixels inside the cell; the cell's
  // value 2 picks the column at x = 28.
  EXPECT_EQ(ScreenAt(focus.x + 3, focus.y + 3), SheetPixel(kGraySheet, 2 * 14, 60));
  EXPECT_EQ(ScreenAt(focus.x + 1, focus.y + 1), RGB(255, 255, 255));
}
