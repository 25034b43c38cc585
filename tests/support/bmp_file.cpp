/*
 * Builds a BMP file in memory from a shape: the sizes are worked out first, then headers, palette
 * and rows are written at their offsets, low byte first.
 */
#include "tests/support/bmp_file.h"

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> MakeBmp(const BmpShape& s) {
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits make 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes.
  const size_t stride = (static_cast<size_t>(s.width) * s.bits + 31) / 32 * 4;
  const size_t palette = s.bits == 8 ? static_cast<size_t>(s.colors) * 4 : 0;
  const size_t offset = 14 + s.infoSize + palette;
  const size_t image = stride * static_cast<size_t>(s.height);
  // Starts as zeros, so row padding and the header fields not set below stay zero.
  std::vector<uint8_t> b(offset + image);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(offset));
  Put32(b, 14, s.infoSize);
  Put32(b, 18, static_cast<uint32_t>(s.width));
  // A negative height marks rows stored top first.
  Put32(b, 22, static_cast<uint32_t>(s.topDown ? -s.height : s.height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint32_t>(s.bits));
  Put32(b, 34, static_cast<uint32_t>(image));
  Put32(b, 46, s.bits == 8 ? s.colors : 0);
  for (uint32_t i = 0; i < palette / 4; ++i) {
    Put32(b, 14 + s.infoSize + 4 * i, s.paletteColor ? s.paletteColor(static_cast<int>(i)) : 0);
  }
  for (int y = 0; y < s.height; ++y) {
    // Bottom-up, row 0 of a picture 2 high lands in stored row 1.
    const int stored = s.topDown ? y : s.height - 1 - y;
    uint8_t* row = b.data() + offset + stride * static_cast<size_t>(stored);
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.pixel ? s.pixel(x, y) : 0;
      if (s.bits == 8) {
        row[x] = static_cast<uint8_t>(p);
      } else {
        row[3 * x] = static_cast<uint8_t>(p);
        row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
      }
    }
  }
  return b;
}

std::vector<uint8_t> SolidBmp(int width, int height, COLORREF color) {
  // A COLORREF keeps red in its low byte while a pixel here wants blue there, so the two change
  // places.
  const uint32_t rgb =
      (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) | GetBValue(color);
  return MakeBmp({.width = width, .height = height, .pixel = [rgb](int, int) { return rgb; }});
}
