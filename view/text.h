// Fonts and numbers for the view's few texts.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The sizes, in points, of the score bubble's value and of the header.
constexpr int kLabelPoints = 8;
constexpr int kHeaderPoints = 9;

// A "Tahoma" of the given size in points for dc's resolution; the caller
// selects it and deletes it within its operation.
HFONT CreateTahoma(HDC dc, int points, LONG weight);

// Makes each font the view draws with once and measures with it, so that
// its face and glyphs are ready before the first tap and drawing them
// later allocates nothing nor loads the text library. At start, before the
// main window opens the display.
void PrepareViewFonts();

// Room for any int32_t in decimal, sign and terminator included.
using DecimalText = WCHAR[12];
// Writes value in decimal and returns the number of characters.
int FormatDecimal(int32_t value, DecimalText& out);
