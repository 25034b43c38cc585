// The layout of the bubble sheets: where each tile is, how big its bubble
// is, that everything around the artwork is exactly white, and that the
// colours and the grayscale patterns can be told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/support/embedded_files.h"
#include "tools/colour_vision/sheet_colours.h"

namespace {

struct Tile {
  const char* sheet;
  int x, y, size;  // top-left corner and side of the tile
  int colour;
};

struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

InkBox BoxOfInk(const BitmapView& bmp, const Tile& t) {
  InkBox box;
  for (int y = t.y; y < t.y + t.size; ++y)
    for (int x = t.x; x < t.x + t.size; ++x)
      if (!bmp.At(x, y).IsWhite())
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
  return box;
}

struct SizedTile {
  Tile tile;
  int diameter;
};

// Every round bubble of every sheet, with its diameter.
std::vector<SizedTile> BubbleTiles() {
  std::vector<SizedTile> tiles;
  for (int c = 0; c < 5; ++c) {
    for (const char* sheet : {"BUBBLESET_COLOR", "BUBBLESET_GRAY"}) {
      tiles.push_back({{sheet, c * 20, 0, 20, c}, 18});
      tiles.push_back({{sheet, c * 14, 60, 14, c}, 12});
    }
    tiles.push_back({{"BUBBLEPULSESET_COLOR", 0, c * 20, 20, c}, 16});
    tiles.push_back({{"BUBBLEPULSESET_COLOR", 20, c * 20, 20, c}, 14});
    tiles.push_back({{"BUBBLEPULSESET_COLOR", 40, c * 20, 20, c}, 10});
  }
  return tiles;
}

// The ink of each bubble spans exactly its diameter and is centred in its
// tile; with the tiles centred in a cell, all five pulse sizes then share
// one centre and everything outside the bubble is white.
TEST(Sheets, BubblesHaveTheirDiametersAroundTheTileCentre) {
  for (const SizedTile& s : BubbleTiles()) {
    const Tile& t = s.tile;
    SCOPED_TRACE(testing::Message() << t.sheet << " tile at " << t.x << "," << t.y);
    const InkBox box = BoxOfInk(EmbeddedBitmap(t.sheet), t);
    EXPECT_EQ(box.Width(), s.diameter);
    EXPECT_EQ(box.Height(), s.diameter);
    EXPECT_EQ(2 * (box.left - t.x) + box.Width(), t.size);  // centred across
    EXPECT_EQ(2 * (box.top - t.y) + box.Height(), t.size);  // centred down
  }
}

TEST(Sheets, BurstFramesAreCentredWithWhiteCorners) {
  for (const char* sheet : {"BUBBLESET_COLOR", "BUBBLESET_GRAY"}) {
    const BitmapView bmp = EmbeddedBitmap(sheet);
    ASSERT_EQ(bmp.width, 100);
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE(testing::Message() << sheet << " colour " << c);
      const InkBox star = BoxOfInk(bmp, {sheet, c * 20, 20, 20, c});
      EXPECT_GE(star.Width(), 12);  // about 14 pixels across
      EXPECT_LE(star.Width(), 16);
      EXPECT_LE(std::abs(2 * (star.left - c * 20) + star.Width() - 20), 1);
      const InkBox glow = BoxOfInk(bmp, {sheet, c * 20, 40, 20, c});
      EXPECT_GT(glow.Width(), star.Width());  // frame 2 is the larger
      for (int y : {20, 39, 40, 59})
        for (int x : {c * 20, c * 20 + 19}) EXPECT_TRUE(bmp.At(x, y).IsWhite()) << x << "," << y;
    }
  }
}

TEST(Sheets, SpaceBesideTheSmallBubblesIsWhite) {
  for (const char* sheet : {"BUBBLESET_COLOR", "BUBBLESET_GRAY"}) {
    const BitmapView bmp = EmbeddedBitmap(sheet);
    ASSERT_EQ(bmp.height, 74);
    for (int y = 60; y < 74; ++y)
      for (int x = 70; x < 100; ++x)
        ASSERT_TRUE(bmp.At(x, y).IsWhite()) << sheet << " " << x << "," << y;
  }
}

// Chroma of a colour: what is left after taking away its gray.
std::array<double, 3> Chroma(double r, double g, double b) {
  const double gray = (r + g + b) / 3;
  return {r - gray, g - gray, b - gray};
}

// The mean ink colour of every colourful tile is nearest in hue to its own
// colour index (0 blue, 1 magenta, 2 green, 3 red, 4 yellow).
TEST(Sheets, ColourIndicesShowTheirHues) {
  const std::array<double, 3> kHues[5] = {Chroma(0, 0, 1), Chroma(1, 0, 1), Chroma(0, 1, 0),
                                          Chroma(1, 0, 0), Chroma(1, 1, 0)};
  std::vector<Tile> tiles;
  for (const SizedTile& s : BubbleTiles())
    if (std::string(s.tile.sheet) != "BUBBLESET_GRAY") tiles.push_back(s.tile);
  for (int c = 0; c < 5; ++c)
    for (int row : {20, 40}) tiles.push_back({"BUBBLESET_COLOR", c * 20, row, 20, c});
  for (const Tile& t : tiles) {
    SCOPED_TRACE(testing::Message() << t.sheet << " tile at " << t.x << "," << t.y);
    const BitmapView bmp = EmbeddedBitmap(t.sheet);
    double r = 0, g = 0, b = 0;
    for (int y = t.y; y < t.y + t.size; ++y)
      for (int x = t.x; x < t.x + t.size; ++x)
        if (const Colour p = bmp.At(x, y); !p.IsWhite()) r += p.r, g += p.g, b += p.b;
    const std::array<double, 3> ink = Chroma(r, g, b);
    int nearest = -1;
    double best = -2;
    for (int c = 0; c < 5; ++c) {
      const auto& h = kHues[c];
      const double cosine = (ink[0] * h[0] + ink[1] * h[1] + ink[2] * h[2]) /
                            std::sqrt((ink[0] * ink[0] + ink[1] * ink[1] + ink[2] * ink[2]) *
                                      (h[0] * h[0] + h[1] * h[1] + h[2] * h[2]));
      if (cosine > best) best = cosine, nearest = c;
    }
    EXPECT_EQ(nearest, t.colour);
    EXPECT_GT(best, 0.9);
  }
}

// The colourful bubbles stay apart for colour-blind players too: in normal
// vision and in each simulated dichromacy, any two colours of every bubble
// size are at least 20 apart (CIEDE2000) and each is 20 from the white board.
TEST(Sheets, ColourfulBubblesStayApartInEveryVision) {
  constexpr double kApart = 20;
  const auto pixels = [](const BitmapView& bmp) -> PixelAt {
    return [bmp](int x, int y) {
      const Colour c = bmp.At(x, y);
      return Srgb8{uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)};
    };
  };
  const BitmapView sprite = EmbeddedBitmap("BUBBLESET_COLOR"),
                   pulse = EmbeddedBitmap("BUBBLEPULSESET_COLOR");
  ASSERT_EQ(sprite.width, 100);
  ASSERT_EQ(pulse.width, 60);
  std::vector<std::pair<TileRow, PixelAt>> rows;
  for (const TileRow& row : kSpriteRows) rows.push_back({row, pixels(sprite)});
  for (const TileRow& row : kPulseRows) rows.push_back({row, pixels(pulse)});
  for (const auto& [row, sheet] : rows) {
    const std::array<Srgb8, kHueCount> colours = RowColours(sheet, row);
    for (Vision v : kVisions) {
      SCOPED_TRACE(testing::Message() << row.what << ", " << VisionName(v));
      const Nearest pair = NearestPair(v, colours), white = NearestToWhite(v, colours);
      EXPECT_GE(pair.distance, kApart) << kHueNames[pair.one] << " and " << kHueNames[pair.other];
      EXPECT_GE(white.distance, kApart) << kHueNames[white.one] << " and the board";
    }
  }
}

// A colour-blind player tells the grayscale bubbles apart by their
// patterns alone: the sheet is gray, and any two bubbles differ clearly.
TEST(Sheets, GrayBubblesAreGrayAndTellApart) {
  const BitmapView bmp = EmbeddedBitmap("BUBBLESET_GRAY");
  ASSERT_EQ(bmp.width, 100);
  for (int y = 0; y < bmp.height; ++y)
    for (int x = 0; x < bmp.width; ++x) {
      const Colour p = bmp.At(x, y);
      ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
    }
  for (const auto& [row, pitch] : {std::pair{0, 20}, {60, 14}}) {
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b) {
        int differing = 0;
        for (int y = 0; y < pitch; ++y)
          for (int x = 0; x < pitch; ++x)
            differing +=
                std::abs(bmp.At(a * pitch + x, row + y).r - bmp.At(b * pitch + x, row + y).r) > 40;
        EXPECT_GE(differing, pitch) << "colours " << a << " and " << b << " in row " << row;
      }
  }
}

}  // namespace
