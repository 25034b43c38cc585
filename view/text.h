// Fonts and numbers for the view's few texts.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// A "Tahoma" of the given size in points for dc's resolution; the caller
// selects it and deletes it within its operation.
HFONT CreateTahoma(HDC dc, int points, LONG weight);

// Room for any int32_t in decimal, sign and terminator included.
using DecimalText = WCHAR[12];
// Writes value in decimal and returns the number of characters.
int FormatDecimal(int32_t value, DecimalText& out);
