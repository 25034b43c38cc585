/*
 * Sets up small boards drawn as text, runs CollapseBoard or BurstSelection on them, and compares
 * the resulting board, the queue position and the drawing calls recorded by the fake. The table
 * cases cover the end result for each style, while the single tests pin down the order of drawing,
 * the change to a new queue and the positions that are remembered. In the pictures a digit is a
 * colour, a dot an empty cell, and rows run from top to bottom.
 */
#include "rules/collapse.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/table_cases.h"

namespace {

using CollapseTest = RulesTest;

// One board before and after a collapse. Queue entries left out are null, and the test then leaves
// those queue columns alone.
struct CollapseCase : NamedCase {
  GameStyle style;
  const char* before;
  const char* after;
  int pauses;            // 250 ms each
  int32_t position;      // inflowPosition before
  const char* queue[2];  // queue columns position, position + 1: bottom entry first
  int32_t positionAfter;
};

// clang-format off
constexpr CollapseCase kCases[] = {
    {"one row closes toward the right", GameStyle::Standard, "0.1.", "..01", 0, 0, {}, 0},
    {"a column emptied in the middle: the left ones move one place", GameStyle::Standard,
     "01.23\n01.23", ".0123\n.0123", 0, 0, {}, 0},
    {"the rightmost two columns emptied: the rest travel two places", GameStyle::Standard,
     "012..\n340..", "..012\n..340", 0, 0, {}, 0},
    {"falling and closing together", GameStyle::Standard, "0..\n...\n2.3", "...\n.0.\n.23", 0, 0, {}, 0},
    {"Standard does not shift rows", GameStyle::Standard, "0.\n12", "0.\n12", 0, 0, {}, 0},
    {"Shifter slides a row right, keeping its order", GameStyle::Shifter,
     "0.1.\n2323", "..01\n2323", 1, 0, {}, 0},
    {"Shifter with nothing to slide does not pause", GameStyle::Shifter, "..01\n2323", "..01\n2323", 0, 0, {}, 0},
    {"Shifter pauses once for many slides", GameStyle::Shifter,
     "0...\n1.2.\n3434", "...0\n..12\n3434", 1, 0, {}, 0},
    {"Continuous refills the emptied leftmost column", GameStyle::Continuous,
     ".01\n.23", ".01\n423", 0, 7, {"4"}, 8},
    {"Continuous: right empty column gets p, the left one p + 1", GameStyle::Continuous,
     "..0\n..1", ".30\n421", 0, 3, {"23", "4"}, 5},
    {"a queue column of rows bubbles fills its column", GameStyle::Continuous,
     "..0\n..1\n.01", "4.0\n3.1\n101", 0, 0, {"134"}, 1},
    {"Continuous does not shift rows", GameStyle::Continuous, "0.\n12", "0.\n12", 0, 0, {}, 0},
    {"MegaShift slides, refills and slides again", GameStyle::MegaShift,
     "0..\n1.2", ".40\n312", 2, 0, {"34"}, 1},
};
// clang-format on

class CollapseTable : public RulesTest, public ::testing::WithParamInterface<CollapseCase> {};

// In the case starting at position 3 with queue "23" and "4", column 1 is filled first, with 2
// below 3, then column 0 gets the 4. Two queue columns are used, so the position ends at 5.
TEST_P(CollapseTable, EndsInThePictureWithItsPauses) {
  const CollapseCase& c = GetParam();
  game.style = c.style;
  SetBoard(c.before);
  game.inflowPosition = c.position;
  for (int i = 0; i < 2; ++i) {
    if (c.queue[i] != nullptr) SetQueueColumn(c.position + i, c.queue[i]);
  }
  // The order inside the collapse shows in the MegaShift case: "0..\n1.2" closes and slides to
  // "..0\n.12", the queue column "34" makes it "4.0\n312", and a second slide gives ".40\n312".
  // Each of the two slides has its own pause.
  CollapseBoard();
  EXPECT_EQ(BoardPicture(), Picture(c.after)) << c.name;
  const std::vector<Call> pauses = CallsOf(Op::Pause);
  EXPECT_EQ(static_cast<int>(pauses.size()), c.pauses) << c.name;
  for (const Call& pause : pauses) EXPECT_EQ(pause.a, 250);
  EXPECT_EQ(game.inflowPosition, c.positionAfter) << c.name;
  // Where the style feeds from the queue, the position from before the refill is kept as well: 3
  // in the case that ends at 5.
  if (Feeds(c.style)) {
    EXPECT_EQ(runWords.inflowPositionBeforeBurst, c.position) << c.name;
  }
}

// gtest allows only letters, digits and underscores in these names, so the index is used instead
// of the case's description.
INSTANTIATE_TEST_SUITE_P(Styles, CollapseTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// A move draws the bubble at its new place, then its old place empty; a
// moved bubble goes on falling in the same pass.
TEST_F(CollapseTest, FallingIsDrawnMoveByMove) {
  SetBoard("0\n.\n1\n.");
  CollapseBoard();
  EXPECT_EQ(BoardPicture(), Picture(".\n.\n0\n1"));
  // The numbers after DrawCell are column, row and kind, with 5 for an emptied cell. The 0 drops
  // to row 1 and is held up by the 1; once that has gone from row 2 to row 3, the 0 takes its
  // second step.
  const std::vector<Call> expected = {{Op::LoadBubbleSets, 0, 0, 0, 1}, {Op::DrawCell, 0, 1, 0, 1},
                                      {Op::DrawCell, 0, 0, 5, 1},       {Op::DrawCell, 0, 3, 1, 1},
                                      {Op::DrawCell, 0, 2, 5, 1},       {Op::DrawCell, 0, 2, 0, 1},
                                      {Op::DrawCell, 0, 1, 5, 1}};
  EXPECT_EQ(std::vector<Call>(fake.calls, fake.calls + fake.count), expected);
}

TEST_F(CollapseTest, NothingToDoDrawsNothing) {
  for (GameStyle style :
       {GameStyle::Standard, GameStyle::Continuous, GameStyle::Shifter, GameStyle::MegaShift}) {
    ResetFake();
    game.style = style;
    SetBoard("01\n23");
    CollapseBoard();
    EXPECT_EQ(CountOf(Op::DrawCell), 0);
    EXPECT_EQ(CountOf(Op::Pause), 0);
  }
}

// The pause stands before the first slide is drawn.
TEST_F(CollapseTest, ShiftPausesBeforeItsFirstSlide) {
  game.style = GameStyle::Shifter;
  SetBoard("0.\n12");
  CollapseBoard();
  EXPECT_EQ(OpSequence(), (std::vector<std::string>{"LoadBubbleSets", "Pause", "DrawCell"}));
}

TEST_F(CollapseTest, NewColumnIsBuiltFromItsTopBubbleDown) {
  game.style = GameStyle::Continuous;
  SetBoard(".0\n.1\n.2");
  SetQueueColumn(0, "34");
  CollapseBoard();
  // The queue text starts at the bottom, so 3 belongs in row 2 and 4 in row 1, yet row 1 is drawn
  // first. Row 0 has no bubble in the queue and is not drawn.
  EXPECT_EQ(CellsOf(Op::DrawCell), (std::vector<std::string>{"0,1", "0,2"}));
  EXPECT_EQ(BoardPicture(), Picture(".0\n41\n32"));
}

TEST_F(CollapseTest, UsingTheLastQueueColumnPreparesANewQueue) {
  game.style = GameStyle::Continuous;
  SetBoard("..0\n..1");
  // Column 24 is the last of the queue, and two empty columns need filling, so the second must
  // come from a new queue.
  game.inflowPosition = 24;
  SetQueueColumn(24, "22");
  CollapseBoard();
  // Column 1 took queue column 24; column 0 took column 0 of the new queue.
  EXPECT_EQ(CellAt(1, 0).color, 2);
  EXPECT_EQ(CellAt(1, 1).color, 2);
  // The new queue is made during the collapse, so its bubbles are read back from game.inflow,
  // where index 0 is the bottom one.
  EXPECT_EQ(CellAt(0, 1).color, game.inflow[0][0]);
  EXPECT_EQ(CellAt(0, 0).color, game.inflow[0][1]);
  EXPECT_EQ(game.inflowPosition, 1);
  // The remembered position is 0, the start of the new queue, and not 24, which belonged to the
  // replaced one.
  EXPECT_EQ(runWords.inflowPositionBeforeBurst, 0);
}

TEST_F(CollapseTest, PositionIsRememberedEvenWithNoEmptyColumn) {
  game.style = GameStyle::MegaShift;
  SetBoard("01\n23");
  game.inflowPosition = 11;
  // Starting from a different value, 3, shows that the collapse really writes the position.
  runWords.inflowPositionBeforeBurst = 3;
  CollapseBoard();
  EXPECT_EQ(runWords.inflowPositionBeforeBurst, 11);
  EXPECT_EQ(game.inflowPosition, 11);
}

// The demonstration's board never refills: the collapse stops before the inflow.
TEST_F(CollapseTest, IntroEndsTheCollapseBeforeTheInflow) {
  sharedWords.IntroRunning = 1;
  game.style = GameStyle::MegaShift;
  SetBoard("0..\n1.2");
  game.inflowPosition = 4;
  // 2 differs from the current position 4, so finding it unchanged shows that the inflow step was
  // never reached. The same board in the table refills and pauses twice; here it pauses once.
  runWords.inflowPositionBeforeBurst = 2;
  CollapseBoard();
  EXPECT_EQ(BoardPicture(), Picture("..0\n.12"));
  EXPECT_EQ(CountOf(Op::Pause), 1);
  EXPECT_EQ(game.inflowPosition, 4);
  EXPECT_EQ(runWords.inflowPositionBeforeBurst, 2);
}

TEST_F(CollapseTest, BurstEmptiesMarkedCellsAndTheMarksStay) {
  SetBoard(R"(
    0B
    BB
    20
  )");
  BurstSelection();
  // Bursting alone moves nothing: the 0 still hangs in the top row until CollapseBoard runs.
  EXPECT_EQ(BoardPicture(), Picture("0.\n..\n20"));
  // Cells are emptied column by column, each from the top down.
  EXPECT_EQ(CellsOf(Op::DrawCell), (std::vector<std::string>{"0,1", "1,0", "1,1"}));
  for (const Call& call : CallsOf(Op::DrawCell)) EXPECT_EQ(call.c, kEmptyKind);
  EXPECT_EQ(selection.count, 3);
  CollapseBoard();
  EXPECT_EQ(BoardPicture(), Picture("..\n0.\n20"));
  EXPECT_EQ(MarksPicture(), Picture(".#\n##\n..")) << "marks stay where the group stood";
}

}  // namespace
