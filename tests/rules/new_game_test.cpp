/*
 * Checks how NewGame turns a client area, the settings and a seed into a playable board, and how
 * PrepareInflow fills the queue of incoming columns. The fake supplies the client area and the
 * seed, so a test can predict the layout and replay the deal with std::rand. Stale values are
 * planted in the records first, to show what a new game resets and what it leaves alone. The log
 * of calls then shows that the seed is taken first and the state saved last.
 */
#include <cstdlib>

#include "rules/layout.h"
#include "rules/new_game.h"
#include "rules/selection.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/table_cases.h"

namespace {

using NewGameTest = RulesTest;

// A client area with the board expected in it. The spare space is halved into margins: 400 px less
// 16 columns of 20 leaves 80, so firstX is 40. For a height of 500, the 16 px header and 16 rows
// leave 164, and half of that plus the header gives a firstY of 98.
struct LayoutCase : NamedCase {
  int32_t width, height;
  GameStyle style;
  int32_t columns, rows;
  int32_t firstX, firstY;  // origin of cell (0, 0)
};

// clang-format off
constexpr LayoutCase kLayoutCases[] = {
    {"the handheld's client area", 240, 268, GameStyle::Standard, 11, 12, 10, 22},
    {"a feeding style keeps 20 px free below", 240, 268, GameStyle::Continuous, 11, 12, 10, 18},
    {"MegaShift feeds too", 240, 268, GameStyle::MegaShift, 11, 12, 10, 18},
    {"exactly 16 columns wide", 324, 268, GameStyle::Standard, 16, 12, 2, 22},
    {"wider than 16 columns: the margins grow", 400, 268, GameStyle::Standard, 16, 12, 40, 22},
    {"height an exact number of rows: y0 0 is raised to 2", 240, 256, GameStyle::Standard, 11, 12, 10, 18},
    {"taller than 16 rows", 240, 500, GameStyle::Standard, 11, 16, 10, 98},
};
// clang-format on

class LayoutTable : public RulesTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, SizesAndPlacesTheBoard) {
  const LayoutCase& c = GetParam();
  fake.client = {0, 0, c.width, c.height};
  settings.nextStyle = c.style;
  NewGame();
  EXPECT_EQ(game.columns, c.columns);
  EXPECT_EQ(game.rows, c.rows);
  EXPECT_EQ(CellAt(0, 0).x, c.firstX);
  EXPECT_EQ(CellAt(0, 0).y, c.firstY);
  // The far corner shows that the spacing holds over the whole board, not just at its origin.
  const Cell& last = CellAt(c.columns - 1, c.rows - 1);
  EXPECT_EQ(last.x, c.firstX + (c.columns - 1) * kCellSize);
  EXPECT_EQ(last.y, c.firstY + (c.rows - 1) * kCellSize);
  // y0 is the top of the header, not of the first row, hence the added kHeaderHeight.
  const BoardOrigin origin = BoardOriginFor(fake.client);
  EXPECT_EQ(origin.x0, c.firstX);
  EXPECT_EQ(origin.y0 + kHeaderHeight, c.firstY);
}

INSTANTIATE_TEST_SUITE_P(ClientAreas, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// The default area gives 11 x 12 cells, so (11, 0) and (0, 12) are the first ones past the right
// and bottom edges.
TEST_F(NewGameTest, LayoutLeavesCellsOutsideThePlayAlone) {
  CellAt(11, 0).x = 777;
  CellAt(0, 12).y = 888;
  NewGame();
  EXPECT_EQ(CellAt(11, 0).x, 777);
  EXPECT_EQ(CellAt(0, 12).y, 888);
}

// A client area too small for a board still gets one of at least 2 x 1, so
// the deal finds a move and returns.
TEST_F(NewGameTest, TinyClientAreaGetsAPlayableBoard) {
  struct Case {
    int32_t width, height, columns, rows;
  };
  // An area of 30 x 36 has room for one cell, which could never form a pair, so the board is
  // widened to two columns. At 24 x 100 one column of four rows is kept, since bubbles can also
  // pair vertically.
  constexpr Case kCases[] = {
      {0, 0, 2, 1}, {30, 36, 2, 1}, {-50, -50, 2, 1}, {24, 100, 1, 4}, {60, 30, 2, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    fake.client = {0, 0, c.width, c.height};
    // Two cells with five colours match in about one random deal out of five, so a run of seeds
    // shows that NewGame does not settle for a board without a move.
    for (int32_t seed = 1; seed <= 20; ++seed) {
      fake.nextSeed = seed;
      NewGame();
      ASSERT_EQ(game.columns, c.columns);
      ASSERT_EQ(game.rows, c.rows);
      ASSERT_TRUE(HasMoves());
      ASSERT_EQ(cursor.column, c.columns / 2);
    }
  }
}

// Replays the random numbers in the order NewGame must draw them: the board column by column from
// the top, then for each queue column its height followed by its colours. An extra, missing or
// reordered rand() call changes what a seed deals and fails here.
TEST_F(NewGameTest, DealsBoardThenQueueFromTheSeedInOrder) {
  settings.nextStyle = GameStyle::Continuous;
  fake.nextSeed = 4242;
  for (auto& column : game.inflow) {
    for (int k = 12; k < kBoardEdge; ++k) column[k] = 9;  // past rows: never written
  }
  NewGame();
  EXPECT_EQ(game.seed, 4242);

  std::srand(4242);
  for (int c = 0; c < 11; ++c) {
    for (int r = 0; r < 12; ++r) {
      const int color = std::rand() % 5;
      ASSERT_EQ(CellAt(c, r).color, color) << "cell " << c << "," << r << "\n" << BoardPicture();
      // Cells are stored by column, kBoardEdge apart, and the undo snapshot already holds the
      // dealt board.
      ASSERT_EQ(undoSnapshot.cells[c * kBoardEdge + r].color, color);
    }
  }
  for (int q = 0; q < kQueueColumns; ++q) {
    // The height runs from 1 to 12, so a queue column is never empty.
    const int bubbles = std::rand() % 12 + 1;
    for (int k = 0; k < 12; ++k) {
      // rand() is called just for the filled entries; drawing one for the empty entries too would
      // put the replay out of step.
      ASSERT_EQ(game.inflow[q][k], k < bubbles ? std::rand() % 5 : kNoColor)
          << "queue " << q << "," << k;
    }
    for (int k = 12; k < kBoardEdge; ++k) ASSERT_EQ(game.inflow[q][k], 9);
  }
}

// Leaves the traces of an earlier game, marks included, so that the values checked after NewGame
// cannot be there by chance.
TEST_F(NewGameTest, StartsAFreshGameAndSavesIt) {
  sharedWords.SplashShowing = 1;
  Score() = 50;
  runWords.scoreBeforeBurst = 7;
  runWords.undoAvailable = 1;
  game.bursts = 3;
  status.gameInProgress = 0;
  settings.slotCount = 4;
  SetBoard("AA\n11");
  NewGame();

  EXPECT_EQ(sharedWords.SplashShowing, 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(runWords.scoreBeforeBurst, 0);
  EXPECT_EQ(runWords.undoAvailable, 0);
  EXPECT_EQ(game.bursts, 0);
  EXPECT_EQ(game.style, GameStyle::Standard);
  EXPECT_EQ(runWords.feedsNewColumns, 0);
  EXPECT_EQ(status.gameInProgress, 1);
  EXPECT_EQ(status.slotCount, 4);
  EXPECT_EQ(status.activeSlot, 0);
  EXPECT_EQ(game.cellSize, kCellSize);
  EXPECT_EQ(game.colorCount, kColorCount);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(selection.count, 0);
  // The middle of the 11 x 12 board, by integer division: 11 / 2 is 5 and 12 / 2 is 6.
  EXPECT_EQ(cursor.column, 5);
  EXPECT_EQ(cursor.row, 6);
  EXPECT_TRUE(HasMoves());
  // Covers the whole array, cells outside the play included.
  for (int i = 0; i < kCellCount; ++i) {
    ASSERT_EQ(board.cells[i].selected, 0);
    ASSERT_EQ(undoSnapshot.cells[i].color, board.cells[i].color);
    ASSERT_EQ(undoSnapshot.cells[i].occupied, board.cells[i].occupied);
  }
  EXPECT_EQ(fake.saves, 1);
  ASSERT_GT(fake.count, 0);
  EXPECT_EQ(fake.calls[0].op, Op::NewSeed);
  // Saving comes last, so the stored state includes the finished setup.
  EXPECT_EQ(fake.calls[fake.count - 1].op, Op::SaveState);
  EXPECT_EQ(CountOf(Op::ClearPlayArea), 1);
  EXPECT_EQ(CountOf(Op::DrawCell), 0) << "the caller repaints";
}

TEST_F(NewGameTest, GuestModeDecidesWhetherTheGameCounts) {
  struct Case {
    int32_t guestMode, guestGame, recordStats;
  };
  // A nonzero guestMode counts as on: 7 is stored as guestGame 1, and recordStats is the opposite.
  for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{7, 1, 0}}) {
    settings.guestMode = c.guestMode;
    NewGame();
    EXPECT_EQ(status.guestGame, c.guestGame) << "guestMode " << c.guestMode;
    EXPECT_EQ(game.recordStats, c.recordStats) << "guestMode " << c.guestMode;
  }
}

TEST_F(NewGameTest, StoredStyleOutOfRangePlaysStandard) {
  // The styles are numbered 0 to 3, so 4 is the first value past the end.
  for (int32_t stored : {4, -1, 1000}) {
    settings.nextStyle = static_cast<GameStyle>(stored);
    NewGame();
    EXPECT_EQ(game.style, GameStyle::Standard) << stored;
    EXPECT_EQ(runWords.feedsNewColumns, 0) << stored;
  }
}

// Shifter feeds no columns and leaves the queue and its position as they were. MegaShift refills
// the queue and sets both positions to 0, the one kept for undo included. The planted 9 is no
// dealt colour, so its absence proves the refill.
TEST_F(NewGameTest, FeedingStyleResetsTheQueueOthersKeepIt) {
  game.inflowPosition = 17;
  runWords.inflowPositionBeforeBurst = 16;
  game.inflow[3][0] = 9;
  settings.nextStyle = GameStyle::Shifter;
  NewGame();
  EXPECT_EQ(game.inflowPosition, 17);
  EXPECT_EQ(game.inflow[3][0], 9);

  settings.nextStyle = GameStyle::MegaShift;
  NewGame();
  EXPECT_EQ(runWords.feedsNewColumns, 1);
  EXPECT_EQ(game.inflowPosition, 0);
  EXPECT_EQ(runWords.inflowPositionBeforeBurst, 0);
  EXPECT_NE(game.inflow[3][0], 9);
}

// With three rows a column holds one to three bubbles without gaps. Both extremes must turn up
// within the 20 seeds, which would catch a height drawn from 0 to 2 instead.
TEST_F(NewGameTest, PreparedColumnsHoldOneToRowsBubblesAtTheirLowEntries) {
  game.rows = 3;
  bool sawShortest = false, sawFullest = false;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    PrepareInflow();
    for (const auto& column : game.inflow) {
      int bubbles = 0;
      while (bubbles < 3 && column[bubbles] != kNoColor) ++bubbles;
      ASSERT_GE(bubbles, 1);
      for (int k = 0; k < 3; ++k) {
        if (k < bubbles) ASSERT_TRUE(column[k] >= 0 && column[k] < kColorCount);
        else ASSERT_EQ(column[k], kNoColor);
      }
      sawShortest = sawShortest || bubbles == 1;
      sawFullest = sawFullest || bubbles == 3;
    }
  }
  EXPECT_TRUE(sawShortest && sawFullest);
}

// A stored game with a colour count no sheet can draw keeps its prepared
// columns to the five colours.
TEST_F(NewGameTest, DamagedColourCountStillPreparesFiveColourColumns) {
  game.rows = 12;
  // 0 could not serve as a divisor for rand(), a negative count names no colours, and 9 would let
  // through colours from 5 up.
  for (int32_t count : {0, -3, 9}) {
    game.colorCount = count;
    std::srand(3);
    PrepareInflow();
    for (const auto& column : game.inflow) {
      for (int k = 0; k < 12; ++k) ASSERT_TRUE(column[k] >= kNoColor && column[k] < kColorCount);
    }
  }
}

}  // namespace
