// The screen's rows scaled into a window's pixels: every device pixel of
// the scaled rectangle shows the logical pixel it lies in, at every scale
// a player may choose, and nothing beside the rectangle is written.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/desktop/scale_rows.h"
#include "tests/support/table_cases.h"

namespace {

// A small screen whose every pixel has a colour of its own, so that a
// pixel taken from the wrong place, or put in the wrong one, shows.
constexpr int kWidth = 7;
constexpr int kHeight = 5;
constexpr uint32_t kUnwritten = 0xDEADBEEF;

constexpr uint32_t Colour(int x, int y) { return 0x010000u * (x + 1) + 0x000100u * (y + 1) + 0x11; }

const std::array<uint32_t, kWidth* kHeight> kPixels = [] {
  std::array<uint32_t, kWidth * kHeight> pixels{};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = Colour(x, y);
  return pixels;
}();

const uint32_t* Row(int y, int left, int) { return &kPixels[y * kWidth + left]; }
constexpr ScreenRows kScreen{kWidth, kHeight, Row};

struct ScaleCase : NamedCase {
  int scale;
  RECT r;  // of the logical screen
};

// clang-format off
const ScaleCase kCases[] = {
    {"Scale1Whole", 1, {0, 0, kWidth, kHeight}},
    {"Scale2Whole", 2, {0, 0, kWidth, kHeight}},
    {"Scale2Part",  2, {2, 1, 6, 4}},
    {"Scale3Whole", 3, {0, 0, kWidth, kHeight}},
    {"Scale3Part",  3, {2, 1, 6, 4}},
    {"Scale4Part",  4, {1, 2, 7, 5}},
    {"Scale8Part",  8, {3, 0, 5, 3}},
};
// clang-format on

class ScaleRows : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleRows, EachDevicePixelOfTheRectangleShowsItsLogicalPixel) {
  const ScaleCase& c = GetParam();
  // The picture lies 3 pixels in and 2 down, in a window 5 pixels wider than it.
  const PictureLayout at{c.scale, 3, 2, kWidth, kHeight};
  const int width = at.left + kWidth * c.scale + 5;
  const int height = at.top + kHeight * c.scale + 1;
  std::vector<uint32_t> window(static_cast<size_t>(width) * height, kUnwritten);
  ScaleInto(reinterpret_cast<uint8_t*>(window.data()), width * 4, kScreen, c.r, at);

  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int lx = x >= at.left ? (x - at.left) / c.scale : -1;
      const int ly = y >= at.top ? (y - at.top) / c.scale : -1;
      const bool inside = lx >= c.r.left && lx < c.r.right && ly >= c.r.top && ly < c.r.bottom;
      const uint32_t want = inside ? Colour(lx, ly) : kUnwritten;
      if (window[static_cast<size_t>(y) * width + x] != want && ++wrong <= 3)
        ADD_FAILURE() << "device pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleRows, ::testing::ValuesIn(kCases), CaseName<ScaleCase>);

}  // namespace
