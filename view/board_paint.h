// The whole game area: header, every cell and the outline of a marked group.
#pragma once

#include "platform/wintypes.h"

void PaintBoard(HWND window, HDC dc);

// The client area below the header made white, on a DC of its own.
void ClearPlayArea(HWND window);
