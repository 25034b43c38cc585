// Inside the layer only: the pixel surfaces that bitmaps, windows and the
// screen draw into, and the seam between the window manager and GDI.
#pragma once
#include <cstdint>
#include "platform/wintypes.h"

// 32-bit pixels 0x00RRGGBB, row after row, `stride` pixels a row.
struct Surface {
  int width = 0;
  int height = 0;
  int stride = 0;
  uint32_t* pixels = nullptr;
  // Bounding box of what drawing wrote since the owner last cleared it
  // (empty when right <= left); lets the window manager compose only that.
  RECT changed{0, 0, 0, 0};
  // When `pending`, rows from `readyRows` down are not written yet and
  // stand for `fill`: a new bitmap's pages cost memory only once it is
  // drawn on or read there. (All zeros, the usual case, is a written
  // surface, so tables of surfaces stay in zeroed storage.)
  bool pending = false;
  int readyRows = 0;
  uint32_t fill = 0;
};

// Writes the fill into the rows that are not ready, down to row `end`.
inline void FillPendingRows(Surface& s, long long end) {
  for (; s.readyRows < end && s.readyRows < s.height; ++s.readyRows) {
    uint32_t* row = s.pixels + static_cast<long long>(s.stride) * s.readyRows;
    for (int x = 0; x < s.width; ++x) row[x] = s.fill;
  }
  if (s.readyRows >= s.height) s.pending = false;
}

// Row y of the surface, ready to be read or written.
inline uint32_t* SurfaceRow(Surface& s, long long y) {
  if (s.pending && y >= s.readyRows) FillPendingRows(s, y + 1);
  return s.pixels + static_cast<long long>(s.stride) * y;
}

// A device context that draws onto a surface the caller owns (a window's or
// the screen's), with the default objects of a window DC: black one-pixel
// pen, white brush, the default font, black text, opaque background mode.
// Nothing is drawn outside `clip` (surface coordinates) nor outside the
// surface; `origin` is where the DC's point (0, 0) lies on the surface.
HDC CreateSurfaceDC(Surface* target, RECT clip, POINT origin);
void DeleteSurfaceDC(HDC dc);

// The colour resolution that GetDeviceCaps(COLORRES) answers: 24 unless a
// backend sets it (the headless one lets tests ask for less).
void SetDisplayColorResolution(int bits);

// Width and height of a bitmap, {0, 0} for anything else (picture controls
// take the size of their bitmap).
SIZE BitmapSize(HBITMAP bitmap);

// Frees the font faces and rendered glyphs that text drawing keeps, and the
// font libraries; fonts still alive find their face again on next use.
// Registered to run at exit, and callable from tests.
void ReleaseGdiCaches();

// Converts between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
constexpr uint32_t PixelFromColor(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
constexpr COLORREF ColorFromPixel(uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
