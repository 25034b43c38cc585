/*
 * Paints the game area in layers on the caller's DC: header, then the cells from the sprite sheet,
 * then the outline of a marked group, which comes last because the cells would cover it.
 * ClearPlayArea instead takes its own DC.
 */
#include "view/board_paint.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "rules/layout.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/cell.h"
#include "view/header.h"
#include "view/main_window.h"
#include "view/outline.h"
#include "view/surfaces.h"

void PaintBoard(HWND window, HDC dc) {
  DrawHeaderRule(window, dc);
  // PlayIntro draws these two itself, once, while its flag is up.
  if (!sharedWords.IntroRunning) {
    DrawScore(window, dc);
    DrawStyleName(MainWindow, dc);
  }
  // ReleaseBubbleSets may have dropped the sheet.
  LoadBubbleSets();
  HGDIOBJ previous = SelectObject(SpriteDC, SpriteSheet);
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      DrawCell(dc, c, r, cell.occupied ? cell.color : kEmptyKind);
    }
  }
  SelectObject(SpriteDC, previous);
  if (selection.active) OutlineSelection(dc);
}

void ClearPlayArea(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  if (!dc) return;
  const RECT area{client.left, client.top + kHeaderHeight, client.right, client.bottom};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
}

void ClearPlayArea() {
  if (MainWindow) ClearPlayArea(MainWindow);
}
