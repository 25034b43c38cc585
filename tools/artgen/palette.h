// Reduction of a picture to at most 256 colours for the 8-bit bitmaps.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/artgen/artboard.h"

struct IndexedPicture {
  std::vector<Rgb8> palette;     // at most 256 entries
  std::vector<uint8_t> indices;  // one per pixel, row-major from the top
};

// A picture of 256 colours or fewer keeps them exactly. A richer one gets a
// median-cut palette; pure white and pure black always keep entries of
// their own, so white backgrounds stay exactly white.
IndexedPicture ReduceColours(const std::vector<Rgb8>& pixels);
