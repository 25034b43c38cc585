// One cell of the board: empty, a plain bubble, or the focus look.
#pragma once

#include "platform/wintypes.h"

// Kind 0..4 draws that bubble from the sheet the caller selected into
// SpriteDC; any other kind (5, or the -1 of an empty cell) a white square.
// The cursor cell gets the focus look, inset by one pixel while a group is
// marked so that an outline on its edge survives.
void DrawCell(HDC dc, int column, int row, int kind);

// Every marked cell drawn plainly, which wipes the outline. The window is not used.
void RedrawSelection(HWND window, HDC dc);
