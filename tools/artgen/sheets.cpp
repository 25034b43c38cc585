// The bubble sheets. Tiles are copied onto the white board as opaque
// rectangles, so everything but the artwork is exactly white.
#include "tools/artgen/bubble.h"
#include "tools/artgen/pictures.h"

namespace {

constexpr int kTile = 20;       // pitch of the plain, burst and pulse tiles
constexpr int kSmallTile = 14;  // pitch of the small-bubble row
constexpr int kSmallRow = 60;   // top of the small-bubble row

Artboard BubbleSheet(BubbleLook look) {
  Artboard sheet = MakeArtboard(5 * kTile, kSmallRow + kSmallTile, kWhite);
  for (int colour = 0; colour < kColourCount; ++colour) {
    const double cx = colour * kTile + kTile / 2.0;
    DrawBubble(sheet, cx, kTile / 2.0, 18, colour, look);
    DrawBurstStar(sheet, cx, kTile * 1.5, colour, look);
    DrawBurstGlow(sheet, cx, kTile * 2.5, colour, look);
    DrawBubble(sheet, colour * kSmallTile + kSmallTile / 2.0, kSmallRow + kSmallTile / 2.0, 12,
               colour, look);
  }
  return sheet;
}

}  // namespace

Artboard ColourBubbleSheet() { return BubbleSheet(BubbleLook::Colour); }
Artboard GrayBubbleSheet() { return BubbleSheet(BubbleLook::Gray); }

Artboard PulseSheet() {
  constexpr double kDiameters[] = {16, 14, 10};
  Artboard sheet = MakeArtboard(3 * kTile, kColourCount * kTile, kWhite);
  for (int colour = 0; colour < kColourCount; ++colour)
    for (int step = 0; step < 3; ++step)
      DrawBubble(sheet, step * kTile + kTile / 2.0, colour * kTile + kTile / 2.0, kDiameters[step],
                 colour, BubbleLook::Colour);
  return sheet;
}
