// Spans, single pixels and filled rectangles.
#include <algorithm>

#include "platform/gdi.h"
#include "platform/gdi/raster.h"

// Fills x0 up to but not including x1, in DC coordinates. With origin 10 and a clip of 0 to 40, a
// span from -15 to 50 shifts to -5 to 60 and is cut to 0 to 40. A reversed span draws nothing.
void FillSpan(DrawArea& area, long long y, long long x0, long long x1, uint32_t pixel) {
  const long long sy = y + area.origin.y;
  if (sy < area.clip.top || sy >= area.clip.bottom) return;
  const long long from = std::max<long long>(x0 + area.origin.x, area.clip.left);
  const long long to = std::min<long long>(x1 + area.origin.x, area.clip.right);
  if (from >= to) return;
  uint32_t* row = SurfaceRow(*area.surface, sy);
  std::fill(row + from, row + to, pixel);
  // Clipping has brought the values within the LONG range, so the casts lose nothing.
  MarkChanged(*area.surface, RECT{static_cast<LONG>(from), static_cast<LONG>(sy),
                                  static_cast<LONG>(to), static_cast<LONG>(sy + 1)});
}

void PlotPixel(DrawArea& area, long long x, long long y, uint32_t pixel) {
  // A span one pixel wide, so clipping and the changed box are handled there.
  FillSpan(area, y, x, x + 1, pixel);
}

// Clips once for the whole box and marks one rectangle at the end, instead of doing both for each
// row as FillSpan would. Right and bottom are exclusive.
void FillBox(DrawArea& area, long long left, long long top, long long right, long long bottom,
             uint32_t pixel) {
  const long long from = std::max<long long>(left + area.origin.x, area.clip.left);
  const long long to = std::min<long long>(right + area.origin.x, area.clip.right);
  const long long first = std::max<long long>(top + area.origin.y, area.clip.top);
  const long long end = std::min<long long>(bottom + area.origin.y, area.clip.bottom);
  if (from >= to || first >= end) return;
  for (long long y = first; y < end; ++y) {
    uint32_t* row = SurfaceRow(*area.surface, y);
    std::fill(row + from, row + to, pixel);
  }
  MarkChanged(*area.surface, RECT{static_cast<LONG>(from), static_cast<LONG>(first),
                                  static_cast<LONG>(to), static_cast<LONG>(end)});
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DeviceContext* dc = LiveDC(handle);
  const GdiObject* brush = LiveObject(brushHandle);
  if (dc == nullptr || rect == nullptr || brush == nullptr || brush->kind != ObjectKind::Brush)
    return 0;
  // A hollow brush counts as success though nothing is drawn.
  if (brush->hollow) return 1;
  DrawArea area = AreaOf(*dc);
  FillBox(area, rect->left, rect->top, rect->right, rect->bottom, PixelFromColor(brush->color));
  return 1;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  DrawArea area = AreaOf(*dc);
  // Widened before adding, so a large coordinate plus the origin cannot overflow int.
  const long long sx = static_cast<long long>(x) + area.origin.x;
  const long long sy = static_cast<long long>(y) + area.origin.y;
  if (sx < area.clip.left || sx >= area.clip.right || sy < area.clip.top || sy >= area.clip.bottom)
    return CLR_INVALID;
  return ColorFromPixel(SurfaceRow(*area.surface, sy)[sx]);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = LiveDC(handle);
  // GetPixel serves as the bounds test: a point outside the clip returns CLR_INVALID and nothing
  // is written.
  if (dc == nullptr || GetPixel(handle, x, y) == CLR_INVALID) return CLR_INVALID;
  DrawArea area = AreaOf(*dc);
  PlotPixel(area, x, y, PixelFromColor(color));
  return color & 0xFFFFFF;
}
