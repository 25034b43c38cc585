#include "rules/layout.h"

#include <algorithm>

#include "rules/records.h"

BoardOrigin BoardOriginFor(const ClientRect& client) {
  // Integer division truncates toward zero, also for the negative margins
  // of a board that does not fit; the clamp then raises them to 2.
  const int32_t x0 = (client.right - game.columns * game.cellSize - client.left) / 2;
  const int32_t usableBottom =
      runWords.feedsNewColumns ? client.bottom - kInflowAllowance : client.bottom;
  const int32_t y0 = (usableBottom - game.rows * game.cellSize - (client.top + kHeaderHeight)) / 2;
  return {std::max(x0, kMinimumMargin), std::max(y0, kMinimumMargin)};
}

void LayoutBoard() {
  const BoardOrigin origin = BoardOriginFor(MainClientRect());
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      Cell& cell = CellAt(c, r);
      cell.x = origin.x0 + c * game.cellSize;
      cell.y = origin.y0 + kHeaderHeight + r * game.cellSize;
    }
  }
}
