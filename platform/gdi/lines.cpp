// Lines in the selected pen, one pixel wide.
//
// Rule of a segment from (x0, y0) to (x1, y1): the major axis is the one
// with the larger distance n (x on a tie). Pixels i = 0 .. n - 1 are drawn,
// so the end point is not: the major coordinate steps by one each pixel and
// the minor one is the start's plus i * d / n rounded half up, where d is
// the minor distance (a standard Bresenham line, in closed form so that
// clipping can start anywhere along it). Horizontal and vertical lines are
// thus exact, and (x, y) to (x, y + 1) is the single pixel (x, y).
#include <algorithm>
#include <cstdint>

#include "platform/gdi.h"
#include "platform/gdi/raster.h"

namespace {

static_assert(sizeof(LONG) == 4, "distances along a line are below 2^32");

// The minor offset at step i: i * d / n rounded half up, (2 i d + n) / 2n.
// With i < n and d <= n, both below 2^32, i * d fits in 64 bits; with
// i * d = q n + r that is q + (2 r + n) / 2n, whose parts fit as well.
uint64_t MinorOffset(uint64_t i, uint64_t d, uint64_t n) {
  const uint64_t product = i * d;
  return product / n + (2 * (product % n) + n) / (2 * n);
}

void DrawSegment(DrawArea& area, POINT a, POINT b, uint32_t pixel) {
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const long long n = alongX ? std::llabs(dx) : std::llabs(dy);
  if (n == 0) return;
  const long long majorStep = (alongX ? dx : dy) > 0 ? 1 : -1;
  const long long minorDelta = alongX ? dy : dx;
  const long long minorStep = minorDelta >= 0 ? 1 : -1;
  const long long d = std::llabs(minorDelta);
  const long long major0 = alongX ? a.x : a.y;
  const long long minor0 = alongX ? a.y : a.x;
  // Only the steps whose major coordinate lies within the clip are visited.
  const long long shift = alongX ? area.origin.x : area.origin.y;
  const long long low = (alongX ? area.clip.left : area.clip.top) - shift;
  const long long high = (alongX ? area.clip.right : area.clip.bottom) - shift - 1;
  long long first = majorStep > 0 ? low - major0 : major0 - high;
  long long last = majorStep > 0 ? high - major0 : major0 - low;
  first = std::max(first, 0LL);
  last = std::min(last, n - 1);
  for (long long i = first; i <= last; ++i) {
    const long long minor =
        minor0 + minorStep * static_cast<long long>(MinorOffset(static_cast<uint64_t>(i),
                                                                static_cast<uint64_t>(d),
                                                                static_cast<uint64_t>(n)));
    const long long major = major0 + majorStep * i;
    if (alongX) PlotPixel(area, major, minor, pixel);
    else PlotPixel(area, minor, major, pixel);
  }
}

}  // namespace

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr || points == nullptr || count < 2) return FALSE;
  if (dc->pen->hollow) return TRUE;
  DrawArea area = AreaOf(*dc);
  const uint32_t pixel = PixelFromColor(dc->pen->color);
  for (int i = 0; i + 1 < count; ++i) DrawSegment(area, points[i], points[i + 1], pixel);
  return TRUE;
}
