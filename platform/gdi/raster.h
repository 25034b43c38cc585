// Inside the GDI area: writing pixels of a DC's drawing area. Coordinates
// are the DC's, 64-bit so that adding the origin cannot overflow; whatever
// falls outside the clip is left alone.
#pragma once
#include <cstdint>

#include "platform/gdi/objects.h"

// Pixels x0 .. x1 - 1 of row y.
void FillSpan(DrawArea& area, long long y, long long x0, long long x1, uint32_t pixel);
// The rectangle left .. right - 1 by top .. bottom - 1.
void FillBox(DrawArea& area, long long left, long long top, long long right, long long bottom,
             uint32_t pixel);
void PlotPixel(DrawArea& area, long long x, long long y, uint32_t pixel);
