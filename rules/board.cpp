/*
 * Changes cells of the shared board record, keeping two fields in step: a cell emptied here has
 * occupied 0 and colour kNoColor.
 */
#include "rules/board.h"

#include <cassert>

#include "rules/operations.h"
#include "rules/records.h"

void ClearBoard() {
  for (Cell& cell : board.cells) {
    cell.occupied = 0;
    cell.selected = 0;
    cell.color = kNoColor;
  }
  for (UndoSnapshot::Entry& entry : undoSnapshot.cells) {
    entry.occupied = 0;
    entry.color = kNoColor;
  }
}

void EmptyCell(int column, int row) {
  Cell& cell = CellAt(column, row);
  cell.occupied = 0;
  cell.color = kNoColor;
}

void MoveBubble(int fromColumn, int fromRow, int toColumn, int toRow) {
  const Cell& from = CellAt(fromColumn, fromRow);
  Cell& to = CellAt(toColumn, toRow);
  assert(from.occupied && !to.occupied);
  // The colour is copied before the old cell is emptied, because from refers to the live cell and
  // EmptyCell overwrites its colour.
  to.color = from.color;
  to.occupied = 1;
  DrawCell(toColumn, toRow, to.color);
  EmptyCell(fromColumn, fromRow);
  DrawCell(fromColumn, fromRow, kEmptyKind);
}

bool InPlay(int column, int row) {
  return column >= 0 && column < game.columns && row >= 0 && row < game.rows;
}
