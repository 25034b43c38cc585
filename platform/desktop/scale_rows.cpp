#include "platform/desktop/scale_rows.h"

#include <algorithm>

// Scale 2, the one most displays open at, has a loop of its own: the
// general one costs three times as much for a 2 x 2 block.
void WidenRow(uint32_t* out, const uint32_t* from, size_t count, int scale) {
  if (scale == 2) {
    for (size_t x = 0; x < count; ++x) out[2 * x] = out[2 * x + 1] = from[x];
    return;
  }
  for (size_t x = 0; x < count; ++x)
    std::fill_n(out + x * static_cast<size_t>(scale), scale, from[x]);
}

void ScaleInto(uint8_t* pixels, int pitch, const ScreenRows& screen, const RECT& r,
               const PictureLayout& at) {
  ScaleRowsInto(pixels, pitch, screen, r, at, WidenRow);
}

RECT ShownPart(const RECT& r, const ScreenRows& screen, const PictureLayout& at) {
  return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
              std::min<LONG>({r.right, screen.width, at.shownWidth}),
              std::min<LONG>({r.bottom, screen.height, at.shownHeight})};
}
