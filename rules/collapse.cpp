#include "rules/collapse.h"

#include <cassert>

#include "rules/board.h"
#include "rules/inflow.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/shift.h"

namespace {

// One top-to-bottom pass over a column; a bubble that has just fallen is
// tested again at its new place.
bool FallOnce(int column) {
  bool moved = false;
  for (int r = 0; r + 1 < game.rows; ++r) {
    if (CellAt(column, r).occupied && !CellAt(column, r + 1).occupied) {
      MoveBubble(column, r, column, r + 1);
      moved = true;
    }
  }
  return moved;
}

void ApplyGravity() {
  for (int c = 0; c < game.columns; ++c) {
    while (FallOnce(c)) {
    }
  }
}

// Moves a whole column one place to the right, into the empty column there.
void MoveColumnRight(int column) {
  for (int r = 0; r < game.rows; ++r) {
    if (CellAt(column, r).occupied) MoveBubble(column, r, column + 1, r);
  }
}

// One left-to-right pass; the columns stand bottom-aligned, so the bottom
// cells tell which are empty, and a column can travel several places.
bool CloseOnce() {
  const int bottom = game.rows - 1;
  bool moved = false;
  for (int c = 0; c + 1 < game.columns; ++c) {
    if (CellAt(c, bottom).occupied && !CellAt(c + 1, bottom).occupied) {
      MoveColumnRight(c);
      moved = true;
    }
  }
  return moved;
}

void CloseColumns() {
  while (CloseOnce()) {
  }
}

enum class Phase { Gravity, Closing, Shift, Inflow, End };

// The phases each style runs after a burst, in order.
// clang-format off
constexpr Phase kStylePhases[4][6] = {
    /* Standard   */ {Phase::Gravity, Phase::Closing, Phase::End},
    /* Continuous */ {Phase::Gravity, Phase::Closing, Phase::Inflow, Phase::End},
    /* Shifter    */ {Phase::Gravity, Phase::Closing, Phase::Shift, Phase::End},
    /* MegaShift  */ {Phase::Gravity, Phase::Closing, Phase::Shift, Phase::Inflow, Phase::Shift, Phase::End},
};
// clang-format on

// Runs one phase; false ends the collapse here.
bool RunPhase(Phase phase) {
  switch (phase) {
    case Phase::Gravity:
      ApplyGravity();
      return true;
    case Phase::Closing:
      CloseColumns();
      return true;
    case Phase::Shift:
      ShiftRowsRight();
      return true;
    case Phase::Inflow:
      // The intro demonstration plays on a board that never refills.
      if (sharedWords.IntroRunning) return false;
      FlowInColumns();
      return true;
    case Phase::End:
      return false;
  }
  return false;
}

#ifndef NDEBUG
// Every column bottom-aligned, and no empty column right of a full one.
bool Packed() {
  bool seenBubbles = false;
  for (int c = 0; c < game.columns; ++c) {
    bool seenBubble = false;
    for (int r = 0; r < game.rows; ++r) {
      if (CellAt(c, r).occupied) seenBubble = true;
      else if (seenBubble) return false;
    }
    if (seenBubbles && !seenBubble) return false;
    seenBubbles = seenBubbles || seenBubble;
  }
  return true;
}
#endif

}  // namespace

void BurstSelection() {
  LoadBubbleSets();
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (!CellAt(c, r).selected) continue;
      EmptyCell(c, r);
      DrawCell(c, r, kEmptyKind);
    }
  }
}

void CollapseBoard() {
  const int style = static_cast<int>(game.style);
  assert(style >= 0 && style < 4);
  LoadBubbleSets();
  for (Phase phase : kStylePhases[style]) {
    if (!RunPhase(phase)) break;
  }
  assert(Packed());
}
