/*
 * Checks where the cursor ends up after MoveCursor or CenterCursor, and what is drawn on the way.
 * The table sets a board from a picture, a start cell and a known pulse, makes one move, then
 * compares the cursor, the DrawCell calls in the fake's log and the pulse. Separate tests cover a
 * marked group, a move without redraw, an unrelated key and the cell chosen for a resumed game.
 */
#include <string>
#include <vector>

#include "rules/cursor.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/table_cases.h"

namespace {

using CursorTest = RulesTest;

struct CursorCase : NamedCase {
  const char* picture;
  Cursor start;
  int direction;
  Cursor end;
  std::vector<Call> draws;  // DrawCell calls; none means the pulse is not restarted either
};

// The closing 1 is the pulseEnabled value the fake logs with a call, so a draw made while pulsing
// was switched off would not match.
Call Draw(int c, int r, int kind) { return {Op::DrawCell, c, r, kind, 1}; }

// clang-format off
const CursorCase kCases[] = {
    {"left from column 0 wraps to the last column", "0.1\n234", {0, 0}, kCursorLeft, {2, 0},
     {Draw(0, 0, 0), Draw(2, 0, 1)}},
    {"left from column 0 goes on leftwards past an empty last column", "01.\n234", {0, 0}, kCursorLeft, {1, 0},
     {Draw(0, 0, 0), Draw(1, 0, 1)}},
    {"right wraps from the last column to column 0", "0.1\n234", {2, 0}, kCursorRight, {0, 0},
     {Draw(2, 0, 1), Draw(0, 0, 0)}},
    {"left in a row of one bubble stays and redraws", "..0\n123", {2, 0}, kCursorLeft, {2, 0},
     {Draw(2, 0, 0), Draw(2, 0, 0)}},
    {"right in a row of one bubble stays and redraws", "..0\n123", {2, 0}, kCursorRight, {2, 0},
     {Draw(2, 0, 0), Draw(2, 0, 0)}},
    {"on an empty cell with an empty row nothing moves or draws", "...\n123", {1, 0}, kCursorLeft, {1, 0}, {}},
    {"up from an empty cell draws the former cell empty", "0\n.\n.", {0, 2}, kCursorUp, {0, 0},
     {Draw(0, 2, kEmptyKind), Draw(0, 0, 0)}},
    {"up from the topmost bubble wraps to the bottom", "...\n.0.\n123", {1, 1}, kCursorUp, {1, 2},
     {Draw(1, 1, 0), Draw(1, 2, 2)}},
    {"down from the bottom wraps to the topmost bubble", "...\n.0.\n123", {1, 2}, kCursorDown, {1, 1},
     {Draw(1, 2, 2), Draw(1, 1, 0)}},
    {"settle on a bubble only redraws it", "01\n23", {1, 0}, kSettle, {1, 0}, {Draw(1, 0, 1)}},
    {"settle below in the same column first", "..1\n.02\n.03", {1, 0}, kSettle, {1, 1}, {Draw(1, 1, 0)}},
    {"settle in the next column, from the cursor's row down", "..1\n..2\n.03", {0, 1}, kSettle, {1, 2},
     {Draw(1, 2, 0)}},
    {"settle skips bubbles above the cursor's row", "1..\n2..\n3.0", {1, 1}, kSettle, {2, 2}, {Draw(2, 2, 0)}},
    {"settle on an empty board changes nothing", "..\n..", {0, 0}, kSettle, {0, 0}, {}},
};
// clang-format on

class CursorTable : public RulesTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTable, MovesAndDraws) {
  const CursorCase& c = GetParam();
  SetBoard(c.picture);
  cursor = c.start;
  // Differs in both fields from the 18 and -1 of a restart, so a pulse left alone can be told from
  // one started again.
  pulse = {12, 1};
  MoveCursor(c.direction, true);
  EXPECT_EQ(cursor.column, c.end.column);
  EXPECT_EQ(cursor.row, c.end.row);
  EXPECT_EQ(CallsOf(Op::DrawCell), c.draws);
  const bool restarted = !c.draws.empty();
  EXPECT_EQ(pulse.size, restarted ? 18 : 12);
  EXPECT_EQ(pulse.direction, restarted ? -1 : 1);
}

// Names the cases by index because GoogleTest does not accept the spaces and punctuation of the
// descriptions in a test name.
INSTANTIATE_TEST_SUITE_P(Directions, CursorTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// The group is unmarked and redrawn before the cursor cell. The log then ends in a single
// DrawCell, where a move without marks draws two.
TEST_F(CursorTest, MovingTakesAMarkedGroupAway) {
  SetBoard("AA\n12");
  cursor = {0, 1};
  MoveCursor(kCursorRight, true);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(MarksPicture(), Picture("..\n.."));
  EXPECT_EQ(OpSequence(), (std::vector<std::string>{"RestoreScoreBubbleArea", "RedrawSelection",
                                                    "LoadBubbleSets", "DrawCell"}));
}

TEST_F(CursorTest, WithoutRedrawOnlyTheCursorAndPulseChange) {
  SetBoard("AA\n12");
  cursor = {0, 1};
  // With false the marks stay active, yet the pulse still restarts at 18.
  MoveCursor(kCursorRight, false);
  EXPECT_EQ(cursor.column, 1);
  EXPECT_EQ(pulse.size, 18);
  EXPECT_EQ(selection.active, 1);
  EXPECT_EQ(fake.count, 0);
}

TEST_F(CursorTest, OtherKeysMoveNothing) {
  SetBoard("01\n23");
  cursor = {0, 1};
  MoveCursor(13, true);
  EXPECT_EQ(cursor.column, 0);
  EXPECT_EQ(cursor.row, 1);
}

TEST_F(CursorTest, ResumedGameCentresTheCursor) {
  struct Case {
    const char* picture;
    GameStyle style;
    Cursor end;
    int32_t feeds;
  };
  // The start is columns / 2, rows / 2: four columns by three rows give (2, 1), which holds a
  // bubble. In the second board (1, 1) is empty, so the cursor settles below it at (1, 2).
  const Case kResumes[] = {
      {"012\n340\n123", GameStyle::Standard, {1, 1}, 0},
      {"...\n...\n.12", GameStyle::MegaShift, {1, 2}, 1},
      {"....\n..01\n.123", GameStyle::Continuous, {2, 1}, 1},
  };
  for (const Case& c : kResumes) {
    ResetRecords();
    SetBoard(c.picture);
    game.style = c.style;
    for (Cell& cell : board.cells) cell.selected = 1;  // marks saved after a burst
    CenterCursor();
    EXPECT_EQ(cursor.column, c.end.column) << c.picture;
    EXPECT_EQ(cursor.row, c.end.row) << c.picture;
    // ResetRecords zeroed this word, so a 1 shows that CenterCursor derived it from the style.
    EXPECT_EQ(runWords.feedsNewColumns, c.feeds);
    EXPECT_EQ(MarksPicture().find('#'), std::string::npos);
    EXPECT_EQ(fake.count, 0) << "nothing drawn";
  }
}

}  // namespace
