#include "rules/cursor.h"

#include <cassert>

#include "rules/board.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"

namespace {

struct Direction {
  int code;
  int dc, dr;
};
constexpr Direction kDirections[] = {
    {kCursorLeft, -1, 0}, {kCursorUp, 0, -1}, {kCursorRight, 1, 0}, {kCursorDown, 0, 1}};

const Direction* FindDirection(int code) {
  for (const Direction& direction : kDirections) {
    if (direction.code == code) return &direction;
  }
  return nullptr;
}

// The first bubble from the cursor's column rightwards, each column searched
// from the cursor's row down; the cursor stays when there is none.
void Settle() {
  for (int c = cursor.column; c < game.columns; ++c) {
    for (int r = cursor.row; r < game.rows; ++r) {
      if (CellAt(c, r).occupied) {
        cursor = {c, r};
        return;
      }
    }
  }
}

int Wrap(int value, int size) { return value < 0 ? size - 1 : value == size ? 0 : value; }

// Steps along the cursor's row or column, wrapping at the edges, for at most
// one lap; the lap's last candidate is the cursor's own cell.
void Step(const Direction& direction) {
  const int lap = direction.dc != 0 ? game.columns : game.rows;
  int c = cursor.column;
  int r = cursor.row;
  for (int step = 0; step < lap; ++step) {
    c = Wrap(c + direction.dc, game.columns);
    r = Wrap(r + direction.dr, game.rows);
    if (CellAt(c, r).occupied) {
      cursor = {c, r};
      return;
    }
  }
}

void DrawFocusChange(int direction, const Cursor& former) {
  if (selection.active) {
    RestoreScoreBubbleArea();
    RedrawSelection();
    ClearSelection();
  }
  LoadBubbleSets();
  if (direction != kSettle) {
    const Cell& old = CellAt(former.column, former.row);
    DrawCell(former.column, former.row, old.occupied ? old.color : kEmptyKind);
  }
  DrawCell(cursor.column, cursor.row, CellAt(cursor.column, cursor.row).color);
}

}  // namespace

void MoveCursor(int direction, bool redraw) {
  assert(InPlay(cursor.column, cursor.row));
  const Cursor former = cursor;
  if (const Direction* step = FindDirection(direction)) Step(*step);
  else if (direction == kSettle) Settle();
  if (!CellAt(cursor.column, cursor.row).occupied) {
    cursor = former;
    return;
  }
  pulse = {game.cellSize - 2, -1};
  if (redraw) DrawFocusChange(direction, former);
}

void CenterCursor() {
  runWords.feedsNewColumns = Feeds(game.style) ? 1 : 0;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) CellAt(c, r).selected = 0;
  }
  cursor = {game.columns / 2, game.rows / 2};
  MoveCursor(kSettle, false);
}
