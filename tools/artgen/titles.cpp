// The title picture, the logo, the dialog headers and the icon.
#include <cmath>

#include "tools/artgen/bubble.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/portable_math.h"

namespace {

constexpr Rgb kNavy{14, 34, 96};

// The numbers are, in order, stroke weight, outline width, letter gap and shadow opacity. Weight
// and gap are in font units and grow with the title, while the outline stays 0.9 pixels.
constexpr LetteringStyle kBlueTitle{{120, 182, 255}, {22, 78, 200}, kNavy, 2.1, 0.9, 2.3, 0.22};
constexpr LetteringStyle kRedTitle{
    {255, 150, 120}, {196, 30, 30}, {90, 12, 12}, 2.1, 0.9, 2.3, 0.22};
constexpr LetteringStyle kGoldTitle{
    {255, 236, 120}, {232, 140, 10}, {110, 52, 0}, 2.1, 0.9, 2.3, 0.22};

// The box is the whole picture, so the text sets its own size: a longer title in the same space
// comes out smaller.
Artboard Header(int width, int height, const char* text, const LetteringStyle& style) {
  Artboard c = MakeArtboard(width, height, kWhite);
  DrawLettering(c, text, {0, 0, double(width), double(height)}, style);
  return c;
}

}  // namespace

Artboard OptionsHeader() { return Header(92, 23, "Options", kBlueTitle); }
Artboard StatsHeader() { return Header(114, 23, "Statistics", kBlueTitle); }
Artboard GameOverHeader() { return Header(150, 32, "Game Over", kRedTitle); }
Artboard HighScoreHeader() { return Header(140, 26, "High Score!", kGoldTitle); }

Artboard SplashPicture() {
  Artboard c = MakeArtboard(172, 56, kWhite);
  constexpr LetteringStyle kSplash{{130, 190, 255}, {18, 70, 190}, kNavy, 2.3, 1.1, 2.2, 0.25};
  // The box ends at 42 to leave a strip for the bubbles, whose tops reach 47.5 - 6.5 = 41. They
  // are drawn afterwards, over any shadow there.
  DrawLettering(c, "Vededuda", {4, 0, 168, 42}, kSplash);
  // Colour 2 sits at 86, the middle of the 172-pixel width, and the others 17 apart, leaving gaps
  // of 4 between bubbles.
  for (int colour = 0; colour < kColourCount; ++colour)
    DrawBubble(c, 86 + (colour - 2) * 17, 47.5, 13, colour, BubbleLook::Colour);
  // Smaller bubbles trail off to each side.
  constexpr struct {
    // Centre and diameter. The pairs mirror each other around 86: 34 and 138 are 52 away, 20 and
    // 152 are 66 away.
    double x, d;
    int colour;
  } kTrail[] = {{34, 9, 4}, {20, 6, 2}, {138, 9, 0}, {152, 6, 3}};
  for (const auto& b : kTrail) DrawBubble(c, b.x, 47.5, b.d, b.colour, BubbleLook::Colour);
  return c;
}

Artboard AboutLogo() {
  Artboard c = MakeArtboard(103, 103, kWhite);
  const double cx = 51.5, cy = 51.5;
  // Picks a zone by distance from the centre, going inwards: nothing outside 51, a blue rim, a
  // thin navy line, then a pale disc. The tests must stay in this order, as each relies on the
  // earlier ones having returned.
  const auto badge = [=](double x, double y) -> Pixel {
    const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
    if (d >= 51.0) return {kWhite, 0};
    // The rim darkens outwards and is darker in its lower half: at the outer edge the share of
    // navy nears 0.5 above and 0.8 below.
    if (d >= 46.5)
      return {Mix({60, 120, 230}, kNavy,
                  portable::SmoothStep(46.5, 51.0, d) * 0.5 + (dy > 0 ? 0.3 : 0)),
              1};
    if (d >= 45.0) return {kNavy, 1};
    const double t = portable::Clamp01((dy + 45) / 90);
    return {Mix({255, 255, 255}, {196, 222, 255}, t), 1};
  };
  Paint(c, 0, 0, 103, 103, badge, 6);
  constexpr struct {
    // Offsets from the centre for a pyramid of three, two and one. Bubbles 22 wide stand 22 apart
    // in rows 19 apart, so neighbours just about touch.
    double dx, dy;
    int colour;
  } kCluster[] = {
      {-22, 14, 0}, {0, 14, 2}, {22, 14, 3}, {-11, -5, 1}, {11, -5, 4}, {0, -24, 0},
  };
  for (const auto& b : kCluster)
    DrawBubble(c, cx + b.dx, cy + b.dy + 4, 22, b.colour, BubbleLook::Colour);
  return c;
}

Artboard AppIcon(int size) {
  Artboard c = MakeArtboard(size, size, kWhite, 0.0);
  // The cluster is laid out on a 128-pixel square and scaled: at size 16 the factor is 0.125 and a
  // bubble of 62 becomes 7.75 pixels wide.
  const double s = size / 128.0;
  constexpr struct {
    double x, y, d;
    int colour;
  } kCluster[] = {
      {36, 90, 62, 0}, {92, 90, 62, 3}, {64, 40, 62, 2}, {104, 26, 30, 4}, {18, 36, 24, 1},
  };
  // Order matters because the large bubbles overlap: the first two are 62 wide with centres only
  // 56 apart, and later ones are drawn over earlier ones.
  for (const auto& b : kCluster)
    DrawBubble(c, b.x * s, b.y * s, b.d * s, b.colour, BubbleLook::Colour);
  return c;
}
