/*
 * Turns the marked group's size into points during play, then closes the game with a bonus for a
 * nearly empty board. Both steps update the score and the statistics row of the game's style. A
 * burst must be scored while selection.count still stands, since FinishGame clears it.
 */
#include "rules/scoring.h"

#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"

namespace {

constexpr int32_t kBonusByBubblesLeft[] = {100, 80, 60, 40, 20};
constexpr int kBonusRows = sizeof(kBonusByBubblesLeft) / sizeof(kBonusByBubblesLeft[0]);

int BubblesLeft() {
  int bubbles = 0;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) bubbles += CellAt(c, r).occupied ? 1 : 0;
  }
  return bubbles;
}

StyleStats& StatsOfGame() { return stats.styles[static_cast<int>(game.style)]; }

}  // namespace

void AddBurstScore() {
  const int32_t n = selection.count;
  // Five marked cells give 5 * 4 = 20.
  const int32_t value = n >= 1 ? n * (n - 1) : 0;
  Score() = WrappingAdd(Score(), value);
  StyleStats& style = StatsOfGame();
  if (value > style.biggestBurst) style.biggestBurst = value;
}

int32_t BonusFor(int bubblesLeft) {
  return bubblesLeft >= 0 && bubblesLeft < kBonusRows ? kBonusByBubblesLeft[bubblesLeft] : 0;
}

void FinishGame(bool recordHighNow) {
  status.gameInProgress = 0;
  runWords.undoAvailable = 0;
  ClearSelection();
  runWords.lastBonus = BonusFor(BubblesLeft());
  // Added before the statistics, so totalScore and the high-score test include it: 300 points with
  // two bubbles left count as 360.
  Score() = WrappingAdd(Score(), runWords.lastBonus);
  StyleStats& style = StatsOfGame();
  if (game.recordStats) {
    style.games = WrappingAdd(style.games, 1);
    style.totalScore = WrappingAdd(style.totalScore, Score());
    style.totalBursts = WrappingAdd(style.totalBursts, game.bursts);
  }
  // A tie or an uncounted game gets the End cue.
  if (game.recordStats && ScoreBeats(Score(), style.highScore)) {
    if (recordHighNow) style.highScore = Score();
    PlayCue(SoundCue::HighScore);
  } else {
    PlayCue(SoundCue::End);
  }
}
