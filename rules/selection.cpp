#include "rules/selection.h"

#include <cassert>

#include "rules/board.h"
#include "rules/operations.h"
#include "rules/records.h"

namespace {

// The neighbours in the order the fill visits them: up, down, left, right.
struct Step {
  int dc, dr;
};
constexpr Step kFillOrder[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr int kFillSteps = sizeof(kFillOrder) / sizeof(kFillOrder[0]);

// One level of the depth-first fill: the cell and the next neighbour to try.
struct Frame {
  int column, row;
  int nextStep;
};

// Each cell is pushed at most once, marked as it is pushed, so the board's
// cell count bounds the depth.
Frame fillStack[kCellCount];

void EnterCell(int& depth, int column, int row) {
  CellAt(column, row).selected = 1;
  ++selection.count;
  fillStack[depth++] = {column, row, 0};
}

// What the fill does once every neighbour of a cell has been explored.
void FinishCell(const Frame& frame) {
  if (selection.count < 2) {
    ClearSelection();  // only the tapped bubble, alone: never a group
    return;
  }
  OutlineCell(frame.column, frame.row);
  selection.active = 1;
}

}  // namespace

void SelectGroup(int column, int row) {
  assert(InPlay(column, row) && CellAt(column, row).occupied);
  if (CellAt(column, row).selected) return;
  const int32_t color = CellAt(column, row).color;
  int depth = 0;
  EnterCell(depth, column, row);
  while (depth > 0) {
    Frame& top = fillStack[depth - 1];
    if (top.nextStep == kFillSteps) {
      const Frame done = top;
      --depth;
      FinishCell(done);
      continue;
    }
    const Step step = kFillOrder[top.nextStep++];
    const int c = top.column + step.dc;
    const int r = top.row + step.dr;
    if (InPlay(c, r) && CellAt(c, r).color == color && !CellAt(c, r).selected) {
      EnterCell(depth, c, r);
    }
  }
}

void ClearSelection() {
  selection.count = 0;
  selection.active = 0;
  selection.value = 0;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) CellAt(c, r).selected = 0;
  }
}

void UpdateSelectionValue() { selection.value = selection.count * (selection.count - 1); }

bool HasMoves() {
  // Every adjacent pair is seen from its lower or its right member.
  for (int c = game.columns - 1; c >= 0; --c) {
    for (int r = game.rows - 1; r >= 0; --r) {
      const int32_t color = CellAt(c, r).color;
      if (color == kNoColor) continue;
      if (r > 0 && CellAt(c, r - 1).color == color) return true;
      if (c > 0 && CellAt(c - 1, r).color == color) return true;
    }
  }
  return false;
}
