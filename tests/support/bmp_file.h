// BMP files made in a test from a description, 24 bits a pixel or 8 with a
// palette, so that a case shows which field it sets or damages.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/wintypes.h"

struct BmpShape {
  int width = 3;
  int height = 2;  // rows; stored bottom-up unless topDown
  int bits = 24;   // 24, or 8 with `colors` palette entries
  bool topDown = false;
  uint32_t infoSize = 40;
  uint32_t colors = 4;
  // Pixel (x, y), top row first: 0x00RRGGBB at 24 bits, the palette index at 8.
  std::function<uint32_t(int x, int y)> pixel = nullptr;
  std::function<uint32_t(int index)> paletteColor = nullptr;  // 0x00RRGGBB
};

std::vector<uint8_t> MakeBmp(const BmpShape& shape);
// A 24-bit picture of one colour.
std::vector<uint8_t> SolidBmp(int width, int height, COLORREF color);
