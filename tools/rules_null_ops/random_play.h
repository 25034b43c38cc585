// A player that taps random legal groups until the game ends: marks a group,
// then bursts it, both through HandleCellAction. It draws its choices from a
// generator of its own, so the game's rand sequence stays the game's.
#pragma once

#include <cstdint>

#include "rules/records.h"

struct RandomPlayer {
  uint32_t state;  // xorshift32; never 0
};

// Starts a new game of the style from the seed, over the current records.
void StartRandomGame(GameStyle style, int32_t seed);

// Marks and bursts one random group; false when no game is in progress.
bool PlayRandomBurst(RandomPlayer& player);

// Plays a whole game; calls afterBurst (when given) after every burst.
// Returns the number of bursts. A game that runs past maxBursts stops there.
int PlayRandomGame(GameStyle style, int32_t seed, RandomPlayer& player,
                   void (*afterBurst)() = nullptr, int maxBursts = 1000000);
