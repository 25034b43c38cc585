// A whole game played through the program, every group marked and burst
// until no move is left, with every allocation of the process counted from
// the first tap until the result dialog opens: play takes nothing from the
// heap. The harness's own work in the checkpoints is left out of the count.
// Nor is the text library in memory then: all the text was made at start.
#include "tests/support/allocation_counter.h"
#include "tests/support/program_fixture.h"

#include "platform/gdi/fonts.h"
#include "records/state_file.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

constexpr int kStacksShown = 3;  // of the first allocations, when there are any

// Long enough for a burst with its pauses, slides and inflow in any style.
constexpr DWORD kTurnTime = 2000;

// The first cell, column by column, that belongs to a group of two or more.
bool FindMove(POINT& at) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      if (cell.color == kNoColor) continue;
      const bool below = r + 1 < game.rows && CellAt(c, r + 1).color == cell.color;
      const bool right = c + 1 < game.columns && CellAt(c + 1, r).color == cell.color;
      if (below || right) {
        at = POINT{cell.x + kCellSize / 2, cell.y + kCellSize / 2};
        return true;
      }
    }
  }
  return false;
}

struct StyleCase : NamedCase {
  GameStyle style;
};

class WholeGame : public ProgramTest, public ::testing::WithParamInterface<StyleCase> {
 protected:
  // One move: mark, burst, and look again when the turn is over. The
  // harness's steps are laid while counting is off.
  void PlayOn() {
    CountAllocations(false);
    POINT at{};
    if (GetActiveWindow() != MainWindow || !FindMove(at)) {
      dialogUp = GetActiveWindow() != MainWindow;
      counted = CountedAllocations();
      textLibraryAtEnd = FreeTypeLoaded();
      return;
    }
    ++moves;
    const DWORD now = HeadlessNow();
    HeadlessScript({ScriptStep(now + 1, ScriptStep::What::Tap, at.x, at.y),
                    ScriptStep(now + 2, ScriptStep::What::Tap, at.x, at.y),
                    CheckAt(now + kTurnTime, [this] { PlayOn(); })});
    CountAllocations(true);
  }

  int moves = 0;
  bool dialogUp = false;
  long counted = -1;
  bool textLibraryAtEnd = true;
};

TEST_P(WholeGame, AllocatesNothingFromTheFirstTapToTheResultDialog) {
  UseDefaults();
  settings.showIntro = 0;  // a game is dealt at once
  settings.nextStyle = GetParam().style;
  StoreState();
  StartAt(1000);
  Then([this] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_FALSE(FreeTypeLoaded()) << "the text library is let go once start-up made the text";
    ResetAllocationCount();
    PrintCountedStacks(kStacksShown);
    PlayOn();
  });
  Run();
  CountAllocations(false);
  EXPECT_GT(moves, 10) << "a whole game was played";
  EXPECT_TRUE(dialogUp) << "the game ended in its result dialog";
  EXPECT_EQ(counted, 0) << "allocations from the first tap to the result dialog; under the "
                           "sanitizers the stacks of the first are printed above";
  EXPECT_FALSE(textLibraryAtEnd) << "no text made in play, the result dialog's included";
}

INSTANTIATE_TEST_SUITE_P(Play, WholeGame,
                         ::testing::Values(StyleCase{"Standard", GameStyle::Standard},
                                           StyleCase{"Continuous", GameStyle::Continuous},
                                           StyleCase{"Shifter", GameStyle::Shifter},
                                           StyleCase{"MegaShift", GameStyle::MegaShift}),
                         CaseName<StyleCase>);

}  // namespace
