// Taps and keys: the mapping of a point to a cell, taps off the board, and
// the action key.
#include "platform/headless/headless.h"
#include "rules/board_text.h"
#include "rules/bubble_set.h"
#include "tests/support/board_maker.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"

namespace {

struct TapCase : NamedCase {
  GameStyle style;
  int x, y;         // the tap
  int column, row;  // the pair next to it
  bool acts;        // the tap lands on that cell
};

// A client area of 240 x 268: 11 columns and 12 rows, x0 = 10; y0 = 6, so
// row 0 begins at y = 22; in a feeding style y0 is raised to 2 (row 0 at 18).
constexpr TapCase kTapCases[] = {
    {"LeftMarginActsOnColumn0", GameStyle::Standard, 5, 30, 0, 0, true},
    {"LastPixelOfTheMargin", GameStyle::Standard, 9, 30, 0, 0, true},
    {"LastColumn", GameStyle::Standard, 229, 30, 10, 0, true},
    {"RightOfTheBoard", GameStyle::Standard, 230, 30, 10, 0, false},
    {"AboveTheFirstRow", GameStyle::Standard, 100, 21, 4, 0, false},
    {"FirstRow", GameStyle::Standard, 100, 22, 4, 0, true},
    {"LastRow", GameStyle::Standard, 100, 261, 4, 11, true},
    {"BelowTheLastRow", GameStyle::Standard, 100, 262, 4, 11, false},
    {"Header", GameStyle::Standard, 100, 5, 4, 0, false},
    {"FeedingFirstRow", GameStyle::Continuous, 100, 18, 4, 0, true},
    {"FeedingAboveTheFirstRow", GameStyle::Continuous, 100, 17, 4, 0, false},
    {"MegaShiftLastRow", GameStyle::MegaShift, 100, 257, 4, 11, true},
    {"MegaShiftBelowTheLastRow", GameStyle::MegaShift, 100, 258, 4, 11, false},
};

class TapMapping : public ProgramTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapMapping, APointActsOnTheCellUnderItOrOnNothing) {
  const TapCase c = GetParam();
  StoreGame(OnePairBoard(11, 12, c.column, c.row).c_str(), c.style);
  Tap(c.x, c.y);
  Then([&] {
    EXPECT_EQ(selection.active, c.acts ? 1 : 0);
    EXPECT_EQ(CellAt(c.column, c.row).selected, c.acts ? 1 : 0);
    EXPECT_TRUE(Cues().empty());
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Input, TapMapping, ::testing::ValuesIn(kTapCases), CaseName<TapCase>);

using Input = ProgramTest;

// The pixels of the board and its header, row after row, but for the
// focus cell, whose pulse goes on meanwhile.
std::vector<COLORREF> BoardPixels() {
  const Cell& focus = CellAt(cursor.column, cursor.row);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 268; ++y) {
    for (int x = 0; x < 240; ++x) {
      const bool inFocus =
          x >= focus.x && x < focus.x + kCellSize && y >= focus.y && y < focus.y + kCellSize;
      pixels.push_back(inFocus ? 0 : ScreenAt(x, y));
    }
  }
  return pixels;
}

TEST_F(Input, ATapOffTheBoardTakesTheMarkAwayWithoutATrace) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  std::vector<COLORREF> before;
  Then([&] { before = BoardPixels(); });
  Tap(115, 135);  // cell (5, 5)
  Then([&] {
    EXPECT_EQ(selection.active, 1);
    EXPECT_NE(BoardPixels(), before) << "the outline and the label show";
  });
  Tap(235, 135);
  Then([&] {
    EXPECT_EQ(selection.active, 0);
    EXPECT_EQ(CellAt(5, 5).selected, 0);
    EXPECT_EQ(BoardPixels(), before) << "the board looks as it did before the mark";
    EXPECT_TRUE(Cues().empty()) << "no sound";
    ScreenOnFailure("unmarked");
  });
  Tap(235, 135);
  Then([&] { EXPECT_EQ(BoardPixels(), before) << "without a mark nothing changes"; });
  Run();
}

TEST_F(Input, EscapeTakesTheMarkAwayAsATapOffTheBoardDoes) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  std::vector<COLORREF> before;
  Then([&] { before = BoardPixels(); });
  Tap(115, 135);  // cell (5, 5)
  Then([&] { EXPECT_EQ(selection.active, 1); });
  Key(VK_ESCAPE);
  Then([&] {
    EXPECT_EQ(selection.active, 0);
    EXPECT_EQ(CellAt(5, 5).selected, 0);
    EXPECT_EQ(BoardPixels(), before) << "the board looks as it did before the mark";
    EXPECT_EQ(status.gameInProgress, 1);
    ScreenOnFailure("escaped");
  });
  Run();
}

// The action key and a tap on the same cell play the same turn.
struct TurnCase : NamedCase {
  bool keys;
};

class SameTurn : public ProgramTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SameTurn, MarksThenBurstsTheCursorsGroup) {
  StoreGame(
      "012\n"
      "001\n"
      "123\n");  // the cursor starts in the middle, on (1, 1)
  for (int press = 0; press < 2; ++press) {
    if (GetParam().keys) {
      Key(VK_RETURN);
    } else {
      Tap(120, 140);  // cell (1, 1): x0 = 90, y0 = 96, so row 1 spans y 132..151
    }
  }
  Wait(kBurstTime);
  Then([&] {
    char text[64];
    FormatBoard(text);
    EXPECT_STREQ(text,
                 "..2\n"
                 ".11\n"
                 "123\n");
    EXPECT_EQ(Score(), 6);
    EXPECT_EQ(Cues(), std::vector<int>{2000});
    EXPECT_EQ(runWords.undoAvailable, 1);
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Input, SameTurn,
                         ::testing::Values(TurnCase{"ActionKey", true}, TurnCase{"Taps", false}),
                         CaseName<TurnCase>);

TEST_F(Input, TapsPlayWithTheGrayscaleSetToo) {
  UseDefaults();
  settings.bubbleSet = BubbleSet::Grayscale;
  settings.pulseEnabled = 0;
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Tap(115, 135);
  Then([&] { EXPECT_EQ(selection.active, 1) << "a tap marks while the pulse is off"; });
  Run();
}

}  // namespace
