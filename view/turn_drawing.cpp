#include "view/turn_drawing.h"

#include "platform/window.h"
#include "view/main_window.h"

namespace {

int openScopes = 0;
HWND turnWindow = nullptr;  // the window the DC belongs to, for its release
HDC turnDC = nullptr;

}  // namespace

TurnDrawing::TurnDrawing() {
  if (openScopes++ > 0 || !MainWindow) return;
  turnWindow = MainWindow;
  turnDC = GetDC(turnWindow);
}

TurnDrawing::~TurnDrawing() {
  if (--openScopes > 0 || !turnDC) return;
  ReleaseDC(turnWindow, turnDC);
  turnDC = nullptr;
  turnWindow = nullptr;
}

HDC TurnDC() { return turnDC; }
