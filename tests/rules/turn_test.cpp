/*
 * Plays turns through HandleCellAction and checks the marks, the score, the board and the order of
 * the drawing calls. The first action on a group marks it and a second on the same group bursts
 * it, while an action elsewhere just takes the mark away. Afterwards comes the test for the end of
 * the game, which calls EndGame when no move is left. Tests often empty the fake's log between two
 * actions so that it holds the calls of the second alone.
 */
#include <string>
#include <vector>

#include "rules/turn.h"
#include "tests/rules/rules_fixture.h"

namespace {

using TurnTest = RulesTest;

// Filled by the function below, which runs as the fake's SaveState hook. The marks are gone when
// the turn returns, so they have to be counted at the moment of saving.
int marksAtSave;
void CountMarksAtSave() {
  marksAtSave = 0;
  for (const Cell& cell : board.cells) marksAtSave += cell.selected;
}

TEST_F(TurnTest, FirstActionMarksTheGroupAndShowsItsValue) {
  SetBoard("001\n234");
  HandleCellAction(0, 0);
  EXPECT_EQ(MarksPicture(), Picture("##.\n..."));
  EXPECT_EQ(selection.active, 1);
  // A group of n is worth n * (n - 1), so a pair shows 2.
  EXPECT_EQ(selection.value, 2);
  EXPECT_EQ(OpSequence(),
            (std::vector<std::string>{"OutlineCell", "OutlineCell", "DrawScoreBubble"}));
  EXPECT_EQ(CallsOf(Op::DrawScoreBubble).front(), (Call{Op::DrawScoreBubble, 0, 0, 1, 1}));
  EXPECT_EQ(BoardPicture(), Picture("001\n234"));
}

// The group is marked as usual, but its value stays 0 as well as unshown.
TEST_F(TurnTest, DuringTheIntroNoValueLabelIsShown) {
  sharedWords.IntroRunning = 1;
  SetBoard("001\n234");
  HandleCellAction(1, 0);
  EXPECT_EQ(selection.active, 1);
  EXPECT_EQ(selection.value, 0);
  EXPECT_EQ(CountOf(Op::DrawScoreBubble), 0);
}

TEST_F(TurnTest, ActionOnNothingMarkableChangesNothing) {
  // The pair in the top row keeps a move on the board; without it the end test would log EndGame
  // and the count would not be 0.
  SetBoard("..00\n1234");
  HandleCellAction(0, 0);  // empty
  HandleCellAction(0, 1);  // a bubble without a partner
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(MarksPicture(), Picture("....\n...."));
  EXPECT_EQ(fake.count, 0);
}

// No neighbours match here, so nothing can be marked and the action still ends in EndGame.
TEST_F(TurnTest, EndTestFollowsEveryActionEvenAMarklessOne) {
  SetBoard("01\n23");
  HandleCellAction(0, 0);
  EXPECT_EQ(OpSequence(), (std::vector<std::string>{"EndGame"}));
}

TEST_F(TurnTest, ActionElsewhereOnlyTakesTheMarkAway) {
  SetBoard("0011\n2342");
  cursor = {1, 1};
  HandleCellAction(0, 0);
  fake.count = 0;
  // This cell belongs to another pair, which is not marked by the same action; that takes a
  // further one.
  HandleCellAction(2, 0);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(MarksPicture(), Picture("....\n...."));
  EXPECT_EQ(BoardPicture(), Picture("0011\n2342"));
  EXPECT_EQ(OpSequence(),
            (std::vector<std::string>{"RestoreScoreBubbleArea", "RedrawSelection", "StopPulseTimer",
                                      "LoadBubbleSets", "DrawCell", "StartPulseTimer"}));
  EXPECT_EQ(fake.saves, 0);
  EXPECT_EQ(runWords.undoAvailable, 0);
}

// The marked group is taken off the screen, animated and scored before the state is saved, and the
// pulse timer stands still from before the animation until the focus cell is drawn. The board
// left, ..1 over 234, has no pair, hence the closing EndGame.
TEST_F(TurnTest, BurstRunsItsStepsInOrder) {
  SetBoard("001\n234");
  cursor = {1, 1};
  Score() = 10;
  fake.onSaveState = CountMarksAtSave;
  HandleCellAction(0, 0);
  fake.count = 0;
  HandleCellAction(1, 0);

  EXPECT_EQ(OpSequence(),
            (std::vector<std::string>{"RestoreScoreBubbleArea", "RedrawSelection", "StopPulseTimer",
                                      "AnimateBurst", "LoadBubbleSets", "DrawCell",
                                      "LoadBubbleSets", "DrawScore", "SetUndoEnabled", "SaveState",
                                      "LoadBubbleSets", "DrawCell", "StartPulseTimer", "EndGame"}));
  EXPECT_EQ(CallsOf(Op::AnimateBurst).front().a, 0);
  EXPECT_EQ(CallsOf(Op::SetUndoEnabled).front().a, 1);
  EXPECT_EQ(CallsOf(Op::DrawCell).back(), (Call{Op::DrawCell, 1, 1, 3, 0})) << "the focus cell";
  // The focus cell keeps its small look for the whole turn.
  for (int i = 0; fake.calls[i].op != Op::StartPulseTimer; ++i) {
    EXPECT_EQ(fake.calls[i].pulseEnabled, 0) << FormatCall(fake.calls[i]);
  }
  EXPECT_EQ(settings.pulseEnabled, 1);

  EXPECT_EQ(BoardPicture(), Picture("..1\n234"));
  EXPECT_EQ(Score(), 12);
  EXPECT_EQ(runWords.scoreBeforeBurst, 10);
  EXPECT_EQ(game.bursts, 1);
  EXPECT_EQ(runWords.undoAvailable, 1);
  EXPECT_EQ(marksAtSave, 2) << "the burst group's marks are saved with the board";
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(selection.value, 0);
  EXPECT_EQ(MarksPicture(), Picture("...\n..."));
  // The snapshot holds the board from before the burst. Its index is column * kBoardEdge + row, so
  // the last check reads cell (1, 0), one of the two that burst.
  EXPECT_EQ(undoSnapshot.cells[0].color, 0);
  EXPECT_EQ(undoSnapshot.cells[0 * kBoardEdge + 1].color, 2);
  EXPECT_EQ(undoSnapshot.cells[1 * kBoardEdge + 0].occupied, 1);
}

// The board a burst leaves: fallen, and closed toward the right until no
// empty column stands right of a bubble, however far the columns travel.
TEST_F(TurnTest, ABurstLeavesTheBoardFallenAndClosedTowardTheRight) {
  // In the first board the four 0s fill columns 3 and 4, so columns 0 to 2 move two places right.
  // In the second only column 0 has a gap to its right and moves one place.
  const struct {
    const char* before;
    int column, row;
    const char* after;
  } kBursts[] = {
      {"01200\n34100", 3, 0, "..012\n..341"},  // two places, past each other
      {"0120\n3140", 1, 0, ".020\n.340"},      // a middle column
      {"1.\n00\n23", 0, 1, "..\n1.\n23"},      // a bubble falls, no column empties
  };
  for (const auto& burst : kBursts) {
    SetBoard(burst.before);
    cursor = {burst.column, burst.row};
    HandleCellAction(burst.column, burst.row);
    HandleCellAction(burst.column, burst.row);
    EXPECT_EQ(BoardPicture(), Picture(burst.after)) << burst.before;
  }
}

// Seven bubbles score 7 * 6 = 42. The biggest burst is kept as a maximum, and it rises even when
// recordStats is 0, unlike the figures entered when a game finishes.
TEST_F(TurnTest, BurstScoresAndKeepsTheBiggestBurst) {
  struct Case {
    const char* what;
    const char* picture;
    int32_t recordStats, biggestBefore, scoreGain, biggestAfter;
  };
  constexpr Case kCases[] = {
      {"a pair adds 2", "0012\n3434", 1, 0, 2, 2},
      {"seven add 42", "0000000\n1212121", 1, 10, 42, 42},
      {"a guest game still raises the biggest burst", "0000000\n1212121", 0, 10, 42, 42},
      {"a smaller burst leaves the biggest alone", "0012\n3434", 1, 50, 2, 50},
  };
  for (const Case& c : kCases) {
    // Clears the score and marks left by the case before, since SetUp runs once for the whole
    // loop.
    ResetRecords();
    SetBoard(c.picture);
    game.recordStats = c.recordStats;
    stats.styles[0].biggestBurst = c.biggestBefore;
    HandleCellAction(0, 0);
    HandleCellAction(0, 0);
    EXPECT_EQ(Score(), c.scoreGain) << c.what;
    EXPECT_EQ(stats.styles[0].biggestBurst, c.biggestAfter) << c.what;
  }
}

TEST_F(TurnTest, ClearingTheBoardEndsTheGameAtOnce) {
  // Lets the fake EndGame finish the game, which the checks of the bonus and gameInProgress depend
  // on.
  fake.endGameFinishes = true;
  SetBoard("00");
  HandleCellAction(1, 0);
  HandleCellAction(0, 0);
  // Marking the pair does not end the game, because the move is still on the board; only the burst
  // does.
  EXPECT_EQ(CountOf(Op::EndGame), 1);
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(runWords.lastBonus, 100);
  // 2 for the pair and 100 for the empty board.
  EXPECT_EQ(Score(), 102);
}

}  // namespace
