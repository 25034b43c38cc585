#include "view/cell.h"

#include <cassert>

#include "platform/gdi.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/surfaces.h"
#include "view/turn_drawing.h"

namespace {

constexpr int kSmallStep = 12;  // the pulse size that the small bubble shows

// Pulse sizes drawn from the pulse sheet, and the column of each.
struct PulseTile {
  int size;
  int column;
};
constexpr PulseTile kPulseTiles[] = {{16, 0}, {14, 20}, {10, 40}};

bool IsBubble(int kind) { return kind >= 0 && kind < kColorCount; }

// The focus cell from the sheet in SpriteDC at its pulse size.
void DrawPulseLook(HDC dc, const Cell& cell, int kind, int inset) {
  const int c = game.cellSize;
  const int edge = c - 2 * inset;
  if (pulse.size == c - 2) {
    BitBlt(dc, cell.x + inset, cell.y + inset, edge, edge, SpriteDC, kind * c + inset, inset,
           SRCCOPY);
    return;
  }
  for (const PulseTile& tile : kPulseTiles) {
    if (tile.size != pulse.size) continue;
    BitBlt(dc, cell.x + inset, cell.y + inset, edge, edge, SpriteDC, tile.column + inset,
           kind * c + inset, SRCCOPY);
  }
}

bool FocusSurfacesReady(HDC dc) {
  if (!FocusDC) FocusDC = CreateCompatibleDC(dc);
  if (!FocusBitmap) FocusBitmap = CreateCompatibleBitmap(dc, game.cellSize, game.cellSize);
  return FocusDC && FocusBitmap;
}

// The still focus cell: the small bubble centred on a white cell, composed
// off screen so that the inset copy leaves the cell's outer ring alone.
void DrawSmallLook(HDC dc, const Cell& cell, int kind, int inset) {
  if (!FocusSurfacesReady(dc)) {
    PlayCue(SoundCue::Refusal);
    return;
  }
  const int c = game.cellSize;
  HGDIOBJ previous = SelectObject(FocusDC, FocusBitmap);
  FillWhite(FocusDC, {0, 0, c, c});
  const int offset = (c - kSmallTile) / 2;
  BitBlt(FocusDC, offset, offset, kSmallTile, kSmallTile, SpriteDC, kind * kSmallTile, kSmallRowY,
         SRCCOPY);
  const int edge = c - 2 * inset;
  BitBlt(dc, cell.x + inset, cell.y + inset, edge, edge, FocusDC, inset, inset, SRCCOPY);
  SelectObject(FocusDC, previous);
}

}  // namespace

void DrawCell(HDC dc, int column, int row, int kind) {
  assert(column >= 0 && column < kBoardEdge && row >= 0 && row < kBoardEdge);
  const Cell& cell = CellAt(column, row);
  const int c = game.cellSize;
  if (!IsBubble(kind)) {
    FillWhite(dc, {cell.x, cell.y, cell.x + c, cell.y + c});
    return;
  }
  if (column != cursor.column || row != cursor.row) {
    BitBlt(dc, cell.x, cell.y, c, c, SpriteDC, kind * c, 0, SRCCOPY);
    return;
  }
  const int inset = selection.active ? 1 : 0;
  if (settings.pulseEnabled && pulse.size != kSmallStep) DrawPulseLook(dc, cell, kind, inset);
  else DrawSmallLook(dc, cell, kind, inset);
}

void RedrawSelection(HWND, HDC dc) {
  LoadBubbleSets();
  SelectObject(SpriteDC, SpriteSheet);
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (CellAt(c, r).selected) DrawCell(dc, c, r, CellAt(c, r).color);
    }
  }
}

// The rules cannot choose a sheet, and every cell they draw is a plain
// bubble or the focus cell at rest size, so theirs is the SpriteSheet.
void DrawCell(int column, int row, int kind) {
  DrawOnTurnDC([&](HDC dc) {
    HGDIOBJ previous = SelectObject(SpriteDC, SpriteSheet);
    DrawCell(dc, column, row, kind);
    SelectObject(SpriteDC, previous);
  });
}

void RedrawSelection() {
  DrawOnTurnDC([](HDC dc) { RedrawSelection(nullptr, dc); });
}
