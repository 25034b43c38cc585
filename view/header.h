// The header strip above the board: score at the left, style name at the
// right, a rule beneath. Each piece blanks its own box first, so it can be
// drawn again alone.
#pragma once

#include "platform/wintypes.h"

void DrawScore(HWND window, HDC dc);
void DrawStyleName(HWND window, HDC dc);
void DrawHeaderRule(HWND window, HDC dc);
