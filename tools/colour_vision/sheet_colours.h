// The colours a bubble sheet shows, read from its pixels, and how close the
// nearest two of them come to each other and to the white board.
#pragma once
#include <array>
#include <functional>
#include <span>

#include "resources/bubble_hues.h"
#include "tools/colour_vision/colour_vision.h"

inline constexpr int kHueCount = kBubbleHueCount;  // 0 blue, 1 magenta, 2 green, 3 red, 4 yellow
inline constexpr std::array<const char*, kHueCount> kHueNames = {"blue", "magenta", "green", "red",
                                                                 "yellow"};
inline constexpr Srgb8 kBoardWhite{255, 255, 255};

// A picture's pixel at (x, y), the top row 0.
using PixelAt = std::function<Srgb8(int x, int y)>;

// The five tiles of one kind of bubble: colour c's tile is the square of
// the given size at (x + c * dx, y + c * dy).
struct TileRow {
  const char* what;
  int x, y, dx, dy, size;
};
// Every round bubble of the colourful sheets: BUBBLESET_COLOR's plain and
// small bubbles, then BUBBLEPULSESET_COLOR's three pulse sizes.
inline constexpr TileRow kSpriteRows[] = {
    {"bubbles, 18 pixels", 0, 0, 20, 0, 20},
    {"small bubbles, 12 pixels", 0, 60, 14, 0, 14},
};
inline constexpr TileRow kPulseRows[] = {
    {"pulse, 16 pixels", 0, 0, 0, 20, 20},
    {"pulse, 14 pixels", 20, 0, 0, 20, 20},
    {"pulse, 10 pixels", 40, 0, 0, 20, 20},
};

// The colour a tile shows: each channel the median of the pixels within
// 0.7 of the radius of the bubble (the box of the tile's pixels that are
// not white), the body of the sphere past the dark rim and the soft edge
// that every colour shares and past its highlight; white for an empty tile.
Srgb8 TileColour(const PixelAt& pixel, int left, int top, int size);
std::array<Srgb8, kHueCount> RowColours(const PixelAt& pixel, const TileRow& row);

// The smallest distance between two of the colours, or between one of
// them and the white board (other = -1), with the vision it is seen with.
struct Nearest {
  double distance;
  int one, other;
};
Nearest NearestPair(Vision vision, std::span<const Srgb8, kHueCount> colours);
Nearest NearestToWhite(Vision vision, std::span<const Srgb8, kHueCount> colours);
