// The bubble and its burst, drawn at any size: every bubble of every sheet,
// the title pictures and the icon comes from DrawBubble.
#pragma once
#include "tools/artgen/artboard.h"

inline constexpr int kColourCount = 5;  // 0 blue, 1 magenta, 2 green, 3 red, 4 yellow

// The saturated body colour of each colour index.
Rgb BubbleHue(int colour);

// Colourful bubbles are told apart by hue; grayscale ones by a pattern laid
// over a gray sphere: 0 a dot, 1 a stipple, 2 plain, 3 a lattice, 4 a band.
enum class BubbleLook { Colour, Gray };

// A shaded round bubble with a highlight, touching no pixel outside the
// circle of the given diameter around (cx, cy).
void DrawBubble(Artboard& art, double cx, double cy, double diameter, int colour, BubbleLook look);

// A star of `points` rays between the two radii, turned by `turn` radians,
// filled from `centre` at the middle to `rim` at the tips, with a dark edge.
struct StarStyle {
  double outerRadius;
  double innerRadius;
  int points;
  double turn;
  Rgb centre;
  Rgb rim;
  Rgb edge;
};
void DrawStar(Artboard& art, double cx, double cy, const StarStyle& style);

// Burst frame 1: a small star about 14 pixels across, centred at (cx, cy).
void DrawBurstStar(Artboard& art, double cx, double cy, int colour, BubbleLook look);
// Burst frame 2: a glow that fills the 20-pixel tile around (cx, cy) and
// leaves its corners white; in grayscale a larger black star, shifted a little.
void DrawBurstGlow(Artboard& art, double cx, double cy, int colour, BubbleLook look);
