// Where the board stands in the main window's client area. The tap mapping
// of the shell uses the same origin, so a tap and a drawn cell agree to the
// pixel.
#pragma once

#include "rules/operations.h"

constexpr int kHeaderHeight = 16;     // strip at the top that the board never covers
constexpr int kSideAllowance = 4;     // taken off the width before dividing into columns
constexpr int kInflowAllowance = 20;  // kept free below the board while new columns feed in
constexpr int kMinimumMargin = 2;     // smallest left margin and gap below the header

struct BoardOrigin {
  int32_t x0;  // left edge of column 0
  int32_t y0;  // gap between the header and row 0; row 0 starts at y0 + 16
};

// The board's margins for the current columns, rows, cell size and
// runWords.feedsNewColumns within the given client rectangle.
BoardOrigin BoardOriginFor(const ClientRect& client);

// Writes x and y of every cell in play from the main window's client area.
void LayoutBoard();
