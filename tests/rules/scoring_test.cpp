/*
 * Checks the sums made when a group bursts and when a game finishes. FinishGame adds the bonus for
 * a nearly empty board to the score, enters a counted game in the statistics of its style, picks
 * the closing cue and clears the marks and the undo. The tests set the score and the statistics by
 * hand, call it directly and read the records and the fake's log.
 */
#include <climits>
#include <cstring>

#include "rules/scoring.h"
#include "tests/rules/rules_fixture.h"

namespace {

using ScoringTest = RulesTest;

// Ten bubbles are too many for a bonus, so FinishGame leaves the score exactly as a test set it.
constexpr const char* kNoBonusBoard = "01234\n12340";

// The bonus is 100 less 20 for each bubble left, and not below 0: two bubbles give 60, five give
// 0, and six still give 0 rather than -20.
TEST_F(ScoringTest, BonusForBubblesLeft) {
  struct Case {
    const char* picture;
    int32_t bonus;
  };
  constexpr Case kCases[] = {{"...\n...", 100}, {"...\n..0", 80}, {"...\n.01", 60},
                             {"...\n012", 40},  {"..1\n012", 20}, {".01\n012", 0},
                             {"012\n012", 0}};
  for (const Case& c : kCases) {
    ResetRecords();
    SetBoard(c.picture);
    Score() = 30;
    FinishGame(false);
    EXPECT_EQ(runWords.lastBonus, c.bonus) << c.picture;
    EXPECT_EQ(Score(), 30 + c.bonus) << c.picture;
  }
}

TEST_F(ScoringTest, CountedGameEntersTheStatisticsBonusIncluded) {
  SetBoard("...\n..0");
  game.style = GameStyle::Shifter;
  Score() = 30;
  game.bursts = 4;
  // Shifter is style 2. One bubble left earns 80, so the total becomes 900 + 30 + 80 = 1010 and
  // the bursts 20 + 4 = 24, while 110 stays under the high score of 500.
  stats.styles[2] = {3, 500, 900, 42, 20, {}};
  FinishGame(false);
  const StyleStats& s = stats.styles[2];
  EXPECT_EQ(s.games, 4);
  EXPECT_EQ(s.totalScore, 1010);
  EXPECT_EQ(s.totalBursts, 24);
  EXPECT_EQ(s.highScore, 500);
  EXPECT_EQ(s.biggestBurst, 42);
  EXPECT_EQ(CallsOf(Op::PlayCue), (std::vector<Call>{{Op::PlayCue, 2002, 0, 0, 1}}));
}

// A score of 900 beats the stored 500, yet neither the record nor the cue treats it as a high
// score, even with true passed.
TEST_F(ScoringTest, GuestGameChangesNoStatisticsAndPlaysTheEndCue) {
  SetBoard(kNoBonusBoard);
  game.recordStats = 0;
  Score() = 900;
  stats.styles[0] = {3, 500, 900, 42, 20, {}};
  const StyleStats before = stats.styles[0];
  FinishGame(true);
  EXPECT_EQ(std::memcmp(&stats.styles[0], &before, sizeof before), 0);
  EXPECT_EQ(CallsOf(Op::PlayCue).front().a, static_cast<int32_t>(SoundCue::End));
}

// Read as unsigned, INT32_MIN is 2147483648 and beats 1000, and -5 is 4294967291 and does too.
TEST_F(ScoringTest, HighScoreIsComparedUnsigned) {
  struct Case {
    const char* what;
    int32_t score, highScore;
    // Decides whether FinishGame stores the high score itself; the cue is the same either way.
    bool recordHighNow;
    SoundCue cue;
    int32_t highAfter;
  };
  // clang-format off
  constexpr Case kCases[] = {
      {"equal is no new high score", 100, 100, true, SoundCue::End, 100},
      {"abandoned above the high score: written now", 101, 100, true, SoundCue::HighScore, 101},
      {"played out above it: the dialog writes it", 101, 100, false, SoundCue::HighScore, 100},
      {"a high score with the top bit set beats any small score", 1000, INT32_MIN, true, SoundCue::End, INT32_MIN},
      {"a score with the top bit set beats a small high score", -5, 1000, true, SoundCue::HighScore, -5},
  };
  // clang-format on
  for (const Case& c : kCases) {
    ResetRecords();
    // The cues of earlier cases would otherwise stay in the log and break the comparison with a
    // single call.
    ResetFake();
    SetBoard(kNoBonusBoard);
    Score() = c.score;
    stats.styles[0].highScore = c.highScore;
    FinishGame(c.recordHighNow);
    EXPECT_EQ(stats.styles[0].highScore, c.highAfter) << c.what;
    EXPECT_EQ(CallsOf(Op::PlayCue),
              (std::vector<Call>{{Op::PlayCue, static_cast<int32_t>(c.cue), 0, 0, 1}}))
        << c.what;
  }
}

TEST_F(ScoringTest, FinishedGameIsNoLongerInProgressAndKeepsItsBoard) {
  SetBoard("AA11\n2342");
  runWords.undoAvailable = 1;
  FinishGame(false);
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(runWords.undoAvailable, 0);
  EXPECT_EQ(selection.active, 0);
  EXPECT_EQ(MarksPicture(), Picture("....\n...."));
  EXPECT_EQ(BoardPicture(), Picture("0011\n2342"));
}

// Sums wrap around as 32-bit words do instead of overflowing.
TEST_F(ScoringTest, ScoreWrapsAroundAtThe32BitLimit) {
  Score() = INT32_MAX;
  // A pair is worth 2, so INT32_MAX passes the limit and lands on INT32_MIN + 1.
  selection.count = 2;
  AddBurstScore();
  EXPECT_EQ(Score(), INT32_MIN + 1);
  SetBoard("...");
  stats.styles[0].totalScore = INT32_MAX;
  FinishGame(false);
  EXPECT_EQ(Score(), INT32_MIN + 101);
  // The empty board adds 100 to the score first; the total then wraps to 100.
  EXPECT_EQ(stats.styles[0].totalScore, INT32_MIN + 101 + INT32_MAX);
}

}  // namespace
