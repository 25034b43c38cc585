/*
 * Checks that UndoLastBurst puts back the board, score, burst count and queue position from before
 * the last burst, then repaints and saves. The bursts are real ones made through HandleCellAction,
 * so the tests rely on the snapshot a turn takes. One level is kept: a successful undo clears
 * undoAvailable.
 */
#include <string>

#include "rules/turn.h"
#include "rules/undo.h"
#include "tests/rules/rules_fixture.h"

namespace {

using UndoTest = RulesTest;

// Keeps the board as it stood when SaveState ran, to show that the restored board is in place
// before it is saved.
std::string boardAtSave;
void KeepBoardAtSave() { boardAtSave = BoardPicture(); }

// Marks, then bursts. No other group may be marked beforehand, or the first action would just take
// that mark away and the second would merely mark.
void Burst(int column, int row) {
  HandleCellAction(column, row);
  HandleCellAction(column, row);
}

TEST_F(UndoTest, TakesBackBoardScoreAndBurstCount) {
  SetBoard("0012\n3443");
  Score() = 8;
  Burst(0, 0);
  ASSERT_EQ(BoardPicture(), Picture("..12\n3443"));
  ASSERT_EQ(Score(), 10);
  fake.count = 0;
  // Set after the burst, which saves too, so the picture comes from the undo.
  fake.onSaveState = KeepBoardAtSave;
  UndoLastBurst();

  EXPECT_EQ(BoardPicture(), Picture("0012\n3443"));
  EXPECT_EQ(boardAtSave, Picture("0012\n3443")) << "the saved state is the restored one";
  EXPECT_EQ(Score(), 8);
  EXPECT_EQ(game.bursts, 0);
  EXPECT_EQ(runWords.undoAvailable, 0);
  EXPECT_EQ(stats.styles[0].biggestBurst, 2) << "undo leaves the statistics";
  EXPECT_EQ(OpSequence(),
            (std::vector<std::string>{"StopPulseTimer", "RepaintMainWindow", "PlayCue",
                                      "SetUndoEnabled", "SaveState", "StartPulseTimer"}));
  EXPECT_EQ(CallsOf(Op::PlayCue).front().a, static_cast<int32_t>(SoundCue::Undo));
  EXPECT_EQ(CallsOf(Op::SetUndoEnabled).front().a, 0);

  fake.count = 0;
  UndoLastBurst();
  EXPECT_EQ(fake.count, 0) << "one level only";
}

TEST_F(UndoTest, MarkedGroupIsDroppedFirst) {
  SetBoard("0012\n3443");
  Burst(0, 0);
  // After the burst the bottom row is still 3443, and its two 4s form the marked pair.
  HandleCellAction(1, 1);
  ASSERT_EQ(selection.active, 1);
  fake.count = 0;
  UndoLastBurst();
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(selection.value, 0);
  EXPECT_EQ(MarksPicture(), Picture("....\n...."));
  // One call more than a plain undo, to restore the area under the value label; the full repaint
  // removes the marks.
  EXPECT_EQ(OpSequence(), (std::vector<std::string>{
                              "StopPulseTimer", "RestoreScoreBubbleArea", "RepaintMainWindow",
                              "PlayCue", "SetUndoEnabled", "SaveState", "StartPulseTimer"}));
}

// Two columns empty, so queue columns 5 and 6 flow in and the position moves to 7. Undo sets it
// back to 5 and leaves the entries in place, which lets the repeated burst bring in the same
// bubbles.
TEST_F(UndoTest, FeedingStyleGoesBackToTheQueueColumnsItUsed) {
  game.style = GameStyle::Continuous;
  runWords.feedsNewColumns = 1;
  SetBoard("001\n002");
  game.inflowPosition = 5;
  SetQueueColumn(5, "33");
  SetQueueColumn(6, "44");
  Burst(0, 0);
  ASSERT_EQ(BoardPicture(), Picture("431\n432"));
  ASSERT_EQ(game.inflowPosition, 7);
  UndoLastBurst();
  EXPECT_EQ(game.inflowPosition, 5);
  EXPECT_EQ(BoardPicture(), Picture("001\n002"));
  Burst(0, 0);
  EXPECT_EQ(BoardPicture(), Picture("431\n432")) << "the same queue columns flow in again";
}

// Tries each condition alone: a game without a burst to undo, then undoAvailable set without a
// game.
TEST_F(UndoTest, NothingHappensWithoutAGameOrABurst) {
  SetBoard("0012\n3443");
  runWords.undoAvailable = 0;
  UndoLastBurst();
  status.gameInProgress = 0;
  runWords.undoAvailable = 1;
  UndoLastBurst();
  EXPECT_EQ(fake.count, 0);
  EXPECT_EQ(BoardPicture(), Picture("0012\n3443"));
}

}  // namespace
