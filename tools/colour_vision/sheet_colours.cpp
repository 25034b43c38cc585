/*
 * Reduces each bubble tile to one representative colour, then searches those colours for the
 * closest match. RowColours gathers a row through TileColour, and its result suits NearestPair and
 * NearestToWhite, which compare by Distance under one vision. Exact white marks the background, so
 * an off-white pixel counts as part of a bubble.
 */
#include "tools/colour_vision/sheet_colours.h"

#include <algorithm>
#include <vector>

namespace {

// How far from the centre, in radii, the body's pixels are taken from.
constexpr double kBodyReach = 0.7;

// Reorders the caller's values. An even count takes the upper middle: 10, 20, 30, 40 gives 30.
uint8_t Median(std::vector<uint8_t>& values) {
  if (values.empty()) return 255;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

Srgb8 TileColour(const PixelAt& pixel, int left, int top, int size) {
  // The bubble's box: the tile's pixels that are not white.
  int x0 = left + size, y0 = top + size, x1 = left - 1, y1 = top - 1;
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x)
      if (pixel(x, y) != kBoardWhite)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  // The box starts inside out, so it is still inverted if no pixel differed from white.
  if (x1 < x0) return kBoardWhite;
  // The box edges are inclusive, hence the + 1: a bubble over 1..18 has its centre at 10 and a
  // reach of 0.7 * 9 = 6.3.
  const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
  const double reach = kBodyReach * (x1 - x0 + 1) / 2.0;
  std::vector<uint8_t> r, g, b;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > reach * reach) continue;
      const Srgb8 p = pixel(x, y);
      r.push_back(p.r);
      g.push_back(p.g);
      b.push_back(p.b);
    }
  // Each channel has its own median, so the result may be a colour that no single pixel has.
  return {Median(r), Median(g), Median(b)};
}

std::array<Srgb8, kHueCount> RowColours(const PixelAt& pixel, const TileRow& row) {
  std::array<Srgb8, kHueCount> colours{};
  for (int c = 0; c < kHueCount; ++c)
    colours[c] = TileColour(pixel, row.x + c * row.dx, row.y + c * row.dy, row.size);
  return colours;
}

Nearest NearestPair(Vision vision, std::span<const Srgb8, kHueCount> colours) {
  Nearest nearest{1e9, -1, -1};
  for (int a = 0; a < kHueCount; ++a)
    for (int b = a + 1; b < kHueCount; ++b)
      if (const double d = Distance(vision, colours[a], colours[b]); d < nearest.distance)
        nearest = {d, a, b};
  return nearest;
}

Nearest NearestToWhite(Vision vision, std::span<const Srgb8, kHueCount> colours) {
  Nearest nearest{1e9, -1, -1};
  for (int a = 0; a < kHueCount; ++a)
    if (const double d = Distance(vision, colours[a], kBoardWhite); d < nearest.distance)
      nearest = {d, a, -1};
  return nearest;
}
