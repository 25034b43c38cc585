// Ellipses inside a rectangle whose right and bottom edges are exclusive.
//
// Rule: with w = right - left and h = bottom - top, the ellipse is the set
// of pixels whose centres lie inside or on the ellipse inscribed in the
// rectangle, i.e. pixel (left + i, top + j) with X = 2i + 1 - w and
// Y = 2j + 1 - h belongs to it exactly when X²h² + Y²w² <= w²h². Each row
// of the set is one run, symmetric about the rectangle's centre, and the
// runs reach all four sides. A pixel of the set with one of its four
// neighbours outside the set is the rim and takes the pen; the others are
// the inside and take the brush. The rim is thus one pixel wide and closed.
// With the null pen the brush fills the rim as well.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gdi.h"
#include "platform/gdi/raster.h"

namespace {

constexpr long long kMaxSide = 32767;  // keeps w²h² within 64 bits

struct Run {
  long long from = 0;  // inclusive, offsets from the rectangle's left
  long long to = -1;
};

long long IntegerSqrt(long long v) {
  auto r = static_cast<long long>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// The run of row j, or an empty one outside the rows 0 .. h - 1.
Run RowRun(long long w, long long h, long long j) {
  if (j < 0 || j >= h) return Run{};
  const long long y = 2 * j + 1 - h;
  long long reach = IntegerSqrt(w * w * (h * h - y * y) / (h * h));
  if ((reach - (w - 1)) % 2 != 0) --reach;  // X has the parity of w - 1
  if (reach < 0) return Run{};
  return Run{(w - 1 - reach) / 2, (w - 1 + reach) / 2};
}

}  // namespace

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr) return FALSE;
  long long l = left, t = top, r = right, b = bottom;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  const long long w = r - l, h = b - t;
  if (w > kMaxSide || h > kMaxSide) return FALSE;
  if (w == 0 || h == 0) return TRUE;
  DrawArea area = AreaOf(*dc);
  const GdiObject& pen = *dc->pen;
  const GdiObject& brush = *dc->brush;
  const uint32_t inside = PixelFromColor(brush.color);
  const uint32_t rim = pen.hollow ? inside : PixelFromColor(pen.color);
  const bool drawRim = !pen.hollow || !brush.hollow;
  const long long firstRow = std::max(0LL, area.clip.top - area.origin.y - t);
  const long long lastRow = std::min(h - 1, area.clip.bottom - area.origin.y - t - 1);
  for (long long j = firstRow; j <= lastRow; ++j) {
    const Run run = RowRun(w, h, j);
    if (run.from > run.to) continue;
    const Run above = RowRun(w, h, j - 1), below = RowRun(w, h, j + 1);
    const long long innerFrom = std::max({run.from + 1, above.from, below.from});
    const long long innerTo = std::min({run.to - 1, above.to, below.to});
    const long long y = t + j;
    if (innerFrom > innerTo) {
      if (drawRim) FillSpan(area, y, l + run.from, l + run.to + 1, rim);
      continue;
    }
    if (drawRim) {
      FillSpan(area, y, l + run.from, l + innerFrom, rim);
      FillSpan(area, y, l + innerTo + 1, l + run.to + 1, rim);
    }
    if (!brush.hollow) FillSpan(area, y, l + innerFrom, l + innerTo + 1, inside);
  }
  return TRUE;
}
