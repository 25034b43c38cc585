#include "rules/inflow.h"

#include <cassert>

#include "rules/new_game.h"
#include "rules/operations.h"
#include "rules/records.h"

namespace {

// Bubbles of a prepared column: its entries up to the first empty one.
int BubblesIn(const int32_t (&column)[kBoardEdge]) {
  int bubbles = 0;
  while (bubbles < game.rows && column[bubbles] != kNoColor) ++bubbles;
  return bubbles;
}

// Builds the column from its top bubble down to the bottom row.
void FlowIn(int column, const int32_t (&prepared)[kBoardEdge]) {
  for (int k = BubblesIn(prepared) - 1; k >= 0; --k) {
    const int row = game.rows - 1 - k;
    Cell& cell = CellAt(column, row);
    assert(!cell.occupied);
    cell.color = prepared[k];
    cell.occupied = 1;
    DrawCell(column, row, cell.color);
  }
}

}  // namespace

void FlowInColumns() {
  runWords.inflowPositionBeforeBurst = game.inflowPosition;
  for (int c = game.columns - 1; c >= 0; --c) {
    if (CellAt(c, game.rows - 1).occupied) continue;
    assert(game.inflowPosition >= 0 && game.inflowPosition < kQueueColumns);
    FlowIn(c, game.inflow[game.inflowPosition]);
    if (++game.inflowPosition == kQueueColumns) PrepareInflow();
  }
}
