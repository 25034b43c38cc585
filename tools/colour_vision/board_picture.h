// One board drawn from bubble sheets and shown as each vision sees it:
// a row a sheet, a column a vision, each labelled.
#pragma once
#include <span>
#include <string>

#include "tools/artgen/artboard.h"
#include "tools/colour_vision/sheet_colours.h"

struct LabelledSheet {
  std::string label;
  PixelAt pixel;  // a sprite sheet: the plain bubbles in its top row of 20-pixel tiles
};

Artboard BoardPicture(std::span<const LabelledSheet> sheets);
