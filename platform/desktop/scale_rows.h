// Inside the desktop backends: one rectangle of the logical screen scaled
// into a picture of 32-bit 0x00RRGGBB pixels (X11's and wl_shm's XRGB8888),
// nearest neighbour, at a layout's place and scale.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/backend.h"
#include "platform/desktop/picture_layout.h"

// One row of the screen's pixels, each repeated `scale` times.
void WidenRow(uint32_t* out, const uint32_t* from, size_t count, int scale);

// Each row of r is asked of the screen once, widened by
// widen(out, from, count, scale), and copied for the rows below it. r lies
// inside what the layout shows.
template <typename Widen>
void ScaleRowsInto(uint8_t* pixels, int pitch, const ScreenRows& screen, const RECT& r,
                   const PictureLayout& at, Widen widen) {
  const int s = at.scale;
  const size_t count = static_cast<size_t>(r.right - r.left);
  const size_t bytes = count * static_cast<size_t>(s) * 4;
  uint8_t* base = pixels + static_cast<ptrdiff_t>(at.left + r.left * s) * 4;
  for (LONG y = r.top; y < r.bottom; ++y) {
    const uint32_t* from =
        screen.row(static_cast<int>(y), static_cast<int>(r.left), static_cast<int>(r.right));
    uint8_t* first = base + static_cast<ptrdiff_t>(at.top + static_cast<int>(y) * s) * pitch;
    widen(reinterpret_cast<uint32_t*>(first), from, count, s);
    for (int k = 1; k < s; ++k)
      std::copy_n(first, bytes, first + static_cast<ptrdiff_t>(k) * pitch);
  }
}

// ScaleRowsInto with WidenRow: pixels that are 0x00RRGGBB as they are.
void ScaleInto(uint8_t* pixels, int pitch, const ScreenRows& screen, const RECT& r,
               const PictureLayout& at);

// r clipped to the screen and to what the layout shows; empty when nothing
// of it is shown.
RECT ShownPart(const RECT& r, const ScreenRows& screen, const PictureLayout& at);
