// The score of a burst, and the close of a game: bonus, statistics, cue.
#pragma once

#include <cstdint>

// Adds the marked group's worth n * (n - 1) to the score and keeps the
// style's biggest burst up to date, whether or not the game counts.
void AddBurstScore();

// Bonus for k bubbles left at the end: 100 - 20 * k below five, else none.
int32_t BonusFor(int bubblesLeft);

// Ends the game in progress: pays the bonus, counts the game in the style's
// statistics when it counts, and plays the end or the high-score cue. With
// recordHighNow clear a beaten high score is left for the caller to write.
void FinishGame(bool recordHighNow);

// Sums as the device's 32-bit words do: wrapping around, never undefined.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
