// Inside the GDI area: the one reader of Windows bitmap data, for bitmap
// resources and bitmap files alike.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

constexpr int kMaxBmpSide = 4096;  // larger pictures are refused

struct BmpSize {
  int width;
  int height;
};

// Reads an uncompressed BMP of 8 bits (with a palette) or 24 bits, stored
// bottom-up or top-down, with an info header of 40 bytes or longer: either
// a whole file (starting with "BM") or the info header and what follows.
// Anything damaged, truncated, compressed, empty or too big gives nothing.
// In two steps, into the caller's own room for the pixels: the size of the
// picture, then the decoding into `out`, which holds exactly width x height
// pixels, 0x00RRGGBB, top row first.
std::optional<BmpSize> MeasureBmp(std::span<const uint8_t> bytes);
bool DecodeBmpInto(std::span<const uint8_t> bytes, std::span<uint32_t> out);
