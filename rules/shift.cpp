#include "rules/shift.h"

#include "rules/board.h"
#include "rules/operations.h"
#include "rules/records.h"

namespace {

// One left-to-right pass over a row; a bubble that has just slid is tested
// again at its new place, so it can travel several cells in one pass.
bool SlideRowOnce(int row, bool& paused) {
  bool moved = false;
  for (int c = 0; c + 1 < game.columns; ++c) {
    if (!CellAt(c, row).occupied || CellAt(c + 1, row).occupied) continue;
    if (!paused) {
      Pause(kShiftPauseMs);
      paused = true;
    }
    MoveBubble(c, row, c + 1, row);
    moved = true;
  }
  return moved;
}

}  // namespace

void ShiftRowsRight() {
  bool paused = false;
  for (int r = 0; r < game.rows; ++r) {
    while (SlideRowOnce(r, paused)) {
    }
  }
}
