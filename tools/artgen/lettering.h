// Title lettering: thick rounded strokes of the stroke font with a colour
// gradient from top to bottom, a dark outline and a soft shadow, fitted
// into a box of the picture.
#pragma once
#include <string_view>

#include "tools/artgen/artboard.h"

struct LetteringStyle {
  Rgb top;     // fill colour at the top of the capitals
  Rgb bottom;  // fill colour at the baseline
  Rgb outline;
  double weight;        // stroke width in font units (capitals are 10 tall)
  double outlineWidth;  // pixels around the fill
  double letterGap;     // font units between letters
  double shadow;        // opacity of the shadow one pixel down and right
};

struct Box {
  double left, top, right, bottom;
};

// Draws the text as large as fits in the box, centred in it. Returns the
// scale used, in pixels a font unit.
double DrawLettering(Artboard& art, std::string_view text, Box box, const LetteringStyle& style);

// Small plain lettering for labels: dark strokes of the given cap height,
// with the baseline at y. Returns the width in pixels.
double DrawLabel(Artboard& art, std::string_view text, double x, double baseline, double capHeight,
                 Rgb ink);
