// The five hues of the colourful bubble set, by colour index. The artwork
// generator draws every colourful bubble, burst frame and title bubble
// from them, and the view tints the score bubble with a light shade of
// each, so that a change here changes every picture of the set.
//
// They are chosen to stay apart for colour-blind players: the bubbles of
// any two colours are at least 20 apart in CIEDE2000, and each is 20 from
// the white board, in normal vision and in simulated protanopia,
// deuteranopia and tritanopia (tools/colour_vision prints the figures
// from the built sheets; docs/colour_vision.md).
#pragma once
#include <cstdint>

struct BubbleRgb {
  uint8_t r, g, b;
};

inline constexpr int kBubbleHueCount = 5;
// clang-format off
inline constexpr BubbleRgb kBubbleHues[kBubbleHueCount] = {
    {64, 24, 180},    // 0 blue
    {196, 90, 255},   // 1 magenta
    {0, 118, 0},      // 2 green
    {255, 68, 110},   // 3 red
    {252, 208, 40},   // 4 yellow
};
// clang-format on

// The score bubble's fill for a group of this colour: its hue taken two
// thirds of the way to white, light enough for black digits.
constexpr BubbleRgb BubbleTint(int colour) {
  const BubbleRgb h = kBubbleHues[colour];
  const auto light = [](uint8_t c) { return static_cast<uint8_t>((2 * 255 + c) / 3); };
  return {light(h.r), light(h.g), light(h.b)};
}
