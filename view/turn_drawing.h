// The device context of the main window that a turn, an undo or a cursor
// move draws on. The rules draw without naming one; their calls land here.
#pragma once

#include "platform/wintypes.h"

// Holds a DC of MainWindow from construction to destruction. Scopes nest:
// the outermost one fetches the DC and releases it, inner ones share it.
struct TurnDrawing {
  TurnDrawing();
  ~TurnDrawing();
  TurnDrawing(const TurnDrawing&) = delete;
  TurnDrawing& operator=(const TurnDrawing&) = delete;
};

// The DC of the open scope; null when none is open or there is no main window.
HDC TurnDC();

// Runs draw(dc) on the turn's DC, or on a DC fetched for this one call.
template <typename Draw>
void DrawOnTurnDC(Draw draw) {
  TurnDrawing scope;
  if (HDC dc = TurnDC()) draw(dc);
}
