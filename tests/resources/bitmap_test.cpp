// The headers of the embedded bitmaps: sizes, depths and palettes.
#include <gtest/gtest.h>

#include "tests/support/embedded_files.h"

namespace {

struct Expected {
  const char* name;
  int width, height, bits;
};

// clang-format off
constexpr Expected kBitmaps[] = {
    {"BUBBLESET_COLOR", 100, 74, 24}, {"BUBBLESET_GRAY", 100, 74, 8}, {"BUBBLEPULSESET_COLOR", 60, 100, 24},
    {"SPLASH", 172, 56, 8},           {"BMP_ABOUT", 103, 103, 8},      {"BMP_OPTIONS", 92, 23, 8},
    {"BMP_STATS", 114, 23, 8},        {"BMP_GAME_OVER", 150, 32, 8},   {"BMP_HIGH_SCORE", 140, 26, 8},
};
// clang-format on

TEST(Bitmaps, EachHasItsSizeDepthAndAPaletteWhenIndexed) {
  for (const Expected& e : kBitmaps) {
    SCOPED_TRACE(e.name);
    const std::span<const uint8_t> file = FindEmbedded(RT_BITMAP, e.name);
    const auto bmp = BitmapView::Open(file);
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->width, e.width);
    EXPECT_EQ(bmp->height, e.height);  // positive: stored bottom-up
    EXPECT_EQ(bmp->bits, e.bits);
    EXPECT_EQ(Le(file, 2, 4), file.size());  // the file's own size field
    EXPECT_EQ(Le(file, 26, 2), 1u);          // planes
    EXPECT_EQ(Le(file, 30, 4), 0u);          // no compression
    const uint32_t palette = e.bits == 8 ? 256 * 4 : 0;
    EXPECT_EQ(bmp->pixelOffset, 14u + 40u + palette);
    EXPECT_EQ(file.size(), bmp->pixelOffset + bmp->stride * static_cast<uint32_t>(e.height));
    if (e.bits == 8) {
      EXPECT_TRUE(Le(file, 46, 4) == 0 || Le(file, 46, 4) == 256);
    }
  }
}

// Every picture stands on white: the corners of each are exactly white.
TEST(Bitmaps, PicturesStandOnExactWhite) {
  for (const Expected& e : kBitmaps) {
    SCOPED_TRACE(e.name);
    const BitmapView bmp = EmbeddedBitmap(e.name);
    ASSERT_EQ(bmp.width, e.width);
    for (auto [x, y] :
         {std::pair{0, 0}, {e.width - 1, 0}, {0, e.height - 1}, {e.width - 1, e.height - 1}})
      EXPECT_TRUE(bmp.At(x, y).IsWhite()) << x << "," << y;
  }
}

// The titles and the logo are artwork, not blank white rectangles.
TEST(Bitmaps, PicturesHaveArtworkOnThem) {
  for (const Expected& e : kBitmaps) {
    SCOPED_TRACE(e.name);
    const BitmapView bmp = EmbeddedBitmap(e.name);
    ASSERT_EQ(bmp.width, e.width);
    int inked = 0;
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x) inked += bmp.At(x, y).IsWhite() ? 0 : 1;
    EXPECT_GT(inked, e.width * e.height / 10);
  }
}

}  // namespace
