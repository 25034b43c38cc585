/*
 * Plays games through the rules' own entry points, with a seeded generator choosing the moves.
 * Each burst counts the cells that have a like-coloured neighbour, draws one of them and acts on
 * it twice; play stops when none is left, the game is over or the limit is reached.
 */
#include "tools/rules_null_ops/random_play.h"

#include "rules/new_game.h"
#include "rules/turn.h"
#include "tools/rules_null_ops/null_operations.h"

namespace {

// Shifts and xors turn 0 into 0, so a zero state would repeat for ever.
uint32_t NextRandom(RandomPlayer& player) {
  uint32_t x = player.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  player.state = x;
  return x;
}

bool HasPartner(int c, int r) {
  const int32_t color = CellAt(c, r).color;
  if (color == kNoColor) return false;
  return (r > 0 && CellAt(c, r - 1).color == color) ||
         (r + 1 < game.rows && CellAt(c, r + 1).color == color) ||
         (c > 0 && CellAt(c - 1, r).color == color) ||
         (c + 1 < game.columns && CellAt(c + 1, r).color == color);
}

int CountLegalCells() {
  int legal = 0;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) legal += HasPartner(c, r) ? 1 : 0;
  }
  return legal;
}

}  // namespace

void StartRandomGame(GameStyle style, int32_t seed) {
  settings.nextStyle = style;
  settings.guestMode = 0;
  settings.slotCount = 1;
  settings.pulseEnabled = 1;
  settings.burstAnimation = 1;
  nullOperations.seed = seed;
  NewGame();
}

bool PlayRandomBurst(RandomPlayer& player) {
  if (!status.gameInProgress) return false;
  const int legal = CountLegalCells();
  if (legal == 0) return false;
  // Picks by cell, so larger groups come up more often. With 5 legal cells and a draw of 12, pick
  // is 2: the third legal cell in column order.
  int pick = static_cast<int>(NextRandom(player) % static_cast<uint32_t>(legal));
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      // The short circuit lowers pick on legal cells only, matching the count above.
      if (!HasPartner(c, r) || pick-- != 0) continue;
      HandleCellAction(c, r);  // marks the group
      HandleCellAction(c, r);  // bursts it
      return true;
    }
  }
  return false;
}

int PlayRandomGame(GameStyle style, int32_t seed, RandomPlayer& player, void (*afterBurst)(),
                   int maxBursts) {
  StartRandomGame(style, seed);
  int bursts = 0;
  while (bursts < maxBursts && PlayRandomBurst(player)) {
    ++bursts;
    if (afterBurst != nullptr) afterBurst();
  }
  return bursts;
}
