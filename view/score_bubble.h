// The round label with the marked group's value, and the pixels it covers.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The square last covered by the label, right and bottom exclusive; all
// zero until the first label, so an early restore copies nothing.
extern RECT ScoreBubbleRect;

// Draws the label above and left of the group's topmost, leftmost cell.
// (column, row) is a cell of the group, or (-1, -1) to find the group.
// With saveBackground the pixels under it are kept in the BackBuffer first.
// Only on the main window.
void DrawScoreBubble(HWND window, HDC dc, int column, int row, bool saveBackground);

// Puts the pixels kept under the last label back. The window is not used.
void RestoreScoreBubbleArea(HWND window, HDC dc);

// The label's diameter in pixels for a value, compared as unsigned.
int ScoreBubbleDiameter(int32_t value);
