#include "view/outline.h"

#include "platform/gdi.h"
#include "rules/board.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/turn_drawing.h"

namespace {

// A place on a cell's edge, as a multiple of the cell size plus pixels.
struct EdgePoint {
  int cells, pixels;
};
constexpr EdgePoint kNear{0, 0};
constexpr EdgePoint kNearPlusOne{0, 1};
constexpr EdgePoint kFar{1, -1};    // the last pixel of the cell
constexpr EdgePoint kBeyond{1, 0};  // the first pixel after the cell

// One piece: a side line, drawn when the neighbour at (dc, dr) is outside
// the group, or a corner pixel (both offsets non-zero), drawn when the two
// orthogonal neighbours are in the group and the diagonal one is not.
struct OutlinePiece {
  int dc, dr;
  EdgePoint fromX, fromY, toX, toY;
};

constexpr OutlinePiece kLeft{-1, 0, kNear, kNear, kNear, kBeyond};
constexpr OutlinePiece kRight{1, 0, kFar, kNear, kFar, kBeyond};
constexpr OutlinePiece kTop{0, -1, kNear, kNear, kBeyond, kNear};
constexpr OutlinePiece kBottom{0, 1, kNear, kFar, kBeyond, kFar};
constexpr OutlinePiece kTopLeft{-1, -1, kNear, kNear, kNear, kNearPlusOne};
constexpr OutlinePiece kTopRight{1, -1, kFar, kNear, kFar, kNearPlusOne};
constexpr OutlinePiece kBottomRight{1, 1, kFar, kFar, kFar, kBeyond};
constexpr OutlinePiece kBottomLeft{-1, 1, kNear, kFar, kNear, kBeyond};

// The orders of the two passes; the pixels come out the same either way.
constexpr OutlinePiece kFillOrder[] = {kTop,     kBottom,   kLeft,       kRight,
                                       kTopLeft, kTopRight, kBottomLeft, kBottomRight};
constexpr OutlinePiece kPaintOrder[] = {kLeft,    kRight,    kTop,         kBottom,
                                        kTopLeft, kTopRight, kBottomRight, kBottomLeft};

using InGroup = bool (*)(const Cell& of, int column, int row);

bool SameColor(const Cell& of, int column, int row) {
  return InPlay(column, row) && CellAt(column, row).color == of.color;
}

bool Selected(const Cell&, int column, int row) {
  return InPlay(column, row) && CellAt(column, row).selected;
}

bool PieceDrawn(const OutlinePiece& piece, InGroup inGroup, int column, int row) {
  const Cell& cell = CellAt(column, row);
  if (piece.dc == 0 || piece.dr == 0) return !inGroup(cell, column + piece.dc, row + piece.dr);
  return inGroup(cell, column + piece.dc, row) && inGroup(cell, column, row + piece.dr) &&
         !inGroup(cell, column + piece.dc, row + piece.dr);
}

LONG At(int origin, EdgePoint point) { return origin + point.cells * game.cellSize + point.pixels; }

template <size_t N>
void DrawPieces(HDC dc, const OutlinePiece (&order)[N], InGroup inGroup, int column, int row) {
  const Cell& cell = CellAt(column, row);
  for (const OutlinePiece& piece : order) {
    if (!PieceDrawn(piece, inGroup, column, row)) continue;
    const POINT line[2] = {{At(cell.x, piece.fromX), At(cell.y, piece.fromY)},
                           {At(cell.x, piece.toX), At(cell.y, piece.toY)}};
    Polyline(dc, line, 2);
  }
}

}  // namespace

void OutlineCell(HDC dc, int column, int row) {
  DrawPieces(dc, kFillOrder, SameColor, column, row);
}

void OutlineSelection(HDC dc) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (CellAt(c, r).selected) DrawPieces(dc, kPaintOrder, Selected, c, r);
    }
  }
}

void OutlineCell(int column, int row) {
  DrawOnTurnDC([&](HDC dc) { OutlineCell(dc, column, row); });
}
