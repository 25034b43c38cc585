/*
 * Checks the fill that marks a group of equal neighbours, the value worked out from its size, and
 * the search for a remaining move. SelectGroup sets the marks, the count and the active flag and
 * outlines the cells; the value is a separate step, UpdateSelectionValue, which needs the count
 * first. The order of the logged outlines shows the order in which the fill finishes its cells.
 * Several tests place cells just outside the board in play, because the storage is larger than the
 * play.
 */
#include "rules/selection.h"
#include "tests/rules/rules_fixture.h"

namespace {

using SelectionTest = RulesTest;

// A group of one is taken back entirely: the count ends at 0 rather than 1, and the tapped cell
// keeps no mark.
TEST_F(SelectionTest, LoneBubbleIsNoGroup) {
  SetBoard(R"(
    010
    203
  )");
  SelectGroup(1, 0);
  EXPECT_EQ(selection.count, 0);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(MarksPicture(), Picture("...\n..."));
  EXPECT_EQ(fake.count, 0) << "nothing drawn";
}

TEST_F(SelectionTest, PairIsOutlinedTappedCellLast) {
  SetBoard(R"(
    011
    234
  )");
  SelectGroup(1, 0);
  UpdateSelectionValue();
  EXPECT_EQ(selection.count, 2);
  EXPECT_EQ(selection.value, 2);
  EXPECT_EQ(selection.active, 1);
  EXPECT_EQ(CellsOf(Op::OutlineCell), (std::vector<std::string>{"2,0", "1,0"}));
}

// The fill visits up, down, left, right, and outlines each cell once every
// cell reached through it is done.
TEST_F(SelectionTest, OutlineFollowsTheFillsPostOrder) {
  // From (0,0) the fill goes down to (0,1), which has nowhere to go and finishes first. Then it
  // goes right through (1,0) and (2,0) to (2,1), and those three finish on the way back.
  SetBoard(R"(
    000
    010
  )");
  SelectGroup(0, 0);
  EXPECT_EQ(selection.count, 5);
  EXPECT_EQ(MarksPicture(), Picture("###\n#.#"));
  EXPECT_EQ(CellsOf(Op::OutlineCell),
            (std::vector<std::string>{"0,1", "2,1", "2,0", "1,0", "0,0"}));
}

// Each arm of the cross is a single cell that finishes at once, so the outlines show the order of
// the directions directly, with the centre last.
TEST_F(SelectionTest, FillTriesUpDownLeftRightInThatOrder) {
  SetBoard(R"(
    .0.
    000
    .0.
  )");
  SelectGroup(1, 1);
  EXPECT_EQ(CellsOf(Op::OutlineCell),
            (std::vector<std::string>{"1,0", "1,2", "0,1", "2,1", "1,1"}));
}

// Both ways round the ring meet again, so a cell reached twice must count once: 12 cells less the
// 2 inside make 10.
TEST_F(SelectionTest, RingIsOneGroupAndItsInsideStaysUnmarked) {
  SetBoard(R"(
    2222
    2302
    2222
  )");
  SelectGroup(3, 2);
  EXPECT_EQ(selection.count, 10);
  EXPECT_EQ(MarksPicture(), Picture("####\n#..#\n####"));
  EXPECT_EQ(CountOf(Op::OutlineCell), 10);
}

// No cell finishes before all 256 are reached, which makes this the longest chain the fill can
// have to hold open.
TEST_F(SelectionTest, WholeBoardOfOneColourReachesDepth256) {
  std::string picture;
  for (int r = 0; r < kBoardEdge; ++r) picture += std::string(kBoardEdge, '4') + "\n";
  SetBoard(picture);
  SelectGroup(0, 0);
  EXPECT_EQ(selection.count, kCellCount);
  const std::vector<std::string> outlined = CellsOf(Op::OutlineCell);
  ASSERT_EQ(outlined.size(), 256u);
  // The fill snakes down column 0, up column 1, ... and ends at the top of
  // column 15, the first cell to finish.
  EXPECT_EQ(outlined.front(), "15,0");
  EXPECT_EQ(outlined[1], "15,1");
  EXPECT_EQ(outlined.back(), "0,0");
}

TEST_F(SelectionTest, CellsOutsideThePlayAreNeverTouched) {
  SetBoard(R"(
    00
    11
  )");
  // The first value is the colour and the last is the mark. A fill or a clearing that ran to
  // kBoardEdge instead of the size in play would change one of these two cells.
  CellAt(2, 0) = {0, 0, 0, 1, 0};  // same colour, just right of the play
  CellAt(0, 2) = {1, 0, 0, 1, 1};  // a stray mark below the play
  SelectGroup(0, 0);
  EXPECT_EQ(selection.count, 2);
  EXPECT_EQ(CellAt(2, 0).selected, 0);
  ClearSelection();
  EXPECT_EQ(CellAt(0, 2).selected, 1);
  EXPECT_EQ(MarksPicture(), Picture("..\n.."));
  EXPECT_EQ(selection.count, 0);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(selection.value, 0);
}

// The largest group is the full board, 256 * 255 = 65280; counts 0 and 1 both give 0.
TEST_F(SelectionTest, ValueIsCountTimesCountLessOne) {
  struct Case {
    int32_t count, value;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 6}, Case{7, 42}, Case{10, 90},
                        Case{256, 65280}}) {
    selection.count = c.count;
    UpdateSelectionValue();
    EXPECT_EQ(selection.value, c.value) << c.count;
  }
}

TEST_F(SelectionTest, MoveTest) {
  struct Case {
    const char* what;
    const char* picture;
    bool hasMoves;
  };
  // Neighbouring empty cells hold the same kNoColor, so comparing colours alone would find moves
  // on the empty board.
  constexpr Case kCases[] = {
      {"bubbles touching only diagonally", "01\n10", false},
      {"an empty board", "...\n...", false},
      {"empty cells never pair", ".0\n.1", false},
      {"a pair one above the other", "01\n02\n34", true},
      {"a pair side by side in the bottom row", "012\n344", true},
      {"a pair at the top-left corner", "00\n12", true},
      {"one bubble", "3", false},
  };
  for (const Case& c : kCases) {
    SetBoard(c.picture);
    EXPECT_EQ(HasMoves(), c.hasMoves) << c.what << "\n" << BoardPicture();
  }
}

TEST_F(SelectionTest, MoveTestLooksOnlyAtThePlay) {
  SetBoard("01\n23");
  CellAt(2, 0) = {1, 0, 0, 1, 0};  // would pair with (1, 0)
  CellAt(0, 2) = {2, 0, 0, 1, 0};  // would pair with (0, 1)
  EXPECT_FALSE(HasMoves());
}

}  // namespace
