// Inside the desktop backends: one rectangle of the logical screen scaled
// into a picture of 32-bit 0x00RRGGBB pixels (X11's and wl_shm's XRGB8888),
// nearest neighbour, at a layout's place and scale.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/backend.h"
#include "platform/desktop/picture_layout.h"

// One row of the screen's pixels, each repeated `scale` times.
void WidenRow(uint32_t* out, const uint32_t* from, size_t count, int scale);

// Each row of r is asked of the screen once, widened, and copied for the
// rows below it. r lies inside what the layout shows.
void ScaleInto(uint8_t* pixels, int pitch, const ScreenRows& screen, const RECT& r,
               const PictureLayout& at);

// r clipped to the screen and to what the layout shows; empty when nothing
// of it is shown.
RECT ShownPart(const RECT& r, const ScreenRows& screen, const PictureLayout& at);
