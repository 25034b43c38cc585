// A page showing every picture, scaled up, with its name: for looking at
// the artwork, not part of the program.
#pragma once
#include <span>
#include <string>

#include "tools/artgen/artboard.h"

struct Labelled {
  std::string label;
  Artboard picture;
};

Artboard ContactSheet(std::span<const Labelled> pictures, int scale);
