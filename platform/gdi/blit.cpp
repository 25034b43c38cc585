// Block copies. The copied rectangle is cut down on both sides: to what
// exists of the source (its surface within its DC's clip) and to what the
// destination may write. Destination pixels whose source lies outside keep
// what they held.
#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/rect_math.h"

namespace {

struct Span {
  long long from;
  long long to;  // exclusive
};

// Cuts the source and destination ranges of one axis to their limits.
bool ClipAxis(Span& src, Span& dst, long long srcMin, long long srcMax, long long dstMin,
              long long dstMax) {
  const long long cutFront = std::max({0LL, srcMin - src.from, dstMin - dst.from});
  const long long cutBack = std::max({0LL, src.to - srcMax, dst.to - dstMax});
  src.from += cutFront;
  dst.from += cutFront;
  src.to -= cutBack;
  dst.to -= cutBack;
  return src.from < src.to;
}

void CopyRows(Surface& from, Surface& to, Span sx, Span sy, Span dx, Span dy) {
  const size_t bytes = static_cast<size_t>(sx.to - sx.from) * sizeof(uint32_t);
  const long long rows = sy.to - sy.from;
  // Copying within one surface downwards must start at the bottom row.
  const bool upward = &from == &to && dy.from > sy.from;
  for (long long n = 0; n < rows; ++n) {
    const long long i = upward ? rows - 1 - n : n;
    const uint32_t* s = SurfaceRow(from, sy.from + i) + sx.from;
    uint32_t* d = SurfaceRow(to, dy.from + i) + dx.from;
    std::memmove(d, s, bytes);
  }
}

}  // namespace

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
            DWORD rop) {
  DeviceContext* dest = LiveDC(destHandle);
  DeviceContext* source = LiveDC(sourceHandle);
  if (dest == nullptr || source == nullptr || rop != SRCCOPY) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  const DrawArea d = AreaOf(*dest);
  const DrawArea s = AreaOf(*source);
  Span srcX{static_cast<long long>(sx) + s.origin.x, 0};
  Span srcY{static_cast<long long>(sy) + s.origin.y, 0};
  Span dstX{static_cast<long long>(x) + d.origin.x, 0};
  Span dstY{static_cast<long long>(y) + d.origin.y, 0};
  srcX.to = srcX.from + width;
  srcY.to = srcY.from + height;
  dstX.to = dstX.from + width;
  dstY.to = dstY.from + height;
  if (!ClipAxis(srcX, dstX, s.clip.left, s.clip.right, d.clip.left, d.clip.right) ||
      !ClipAxis(srcY, dstY, s.clip.top, s.clip.bottom, d.clip.top, d.clip.bottom))
    return TRUE;
  CopyRows(*s.surface, *d.surface, srcX, srcY, dstX, dstY);
  MarkChanged(*d.surface, RECT{static_cast<LONG>(dstX.from), static_cast<LONG>(dstY.from),
                               static_cast<LONG>(dstX.to), static_cast<LONG>(dstY.to)});
  return TRUE;
}
