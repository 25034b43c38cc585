#include "rules/new_game.h"

#include <algorithm>
#include <cstdlib>

#include "rules/board.h"
#include "rules/layout.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "rules/style_names.h"

namespace {

// A damaged state file can hold any number here; such a game plays Standard.
GameStyle NextStyle() {
  return IsStyle(static_cast<int32_t>(settings.nextStyle)) ? settings.nextStyle
                                                           : GameStyle::Standard;
}

// Columns and rows that fit the client area, at most 16 each. A client area
// too small for a board still gets one of at least 2 x 1 cells, so that a
// fill can find a move and the new game cannot loop forever.
void SizeBoard(const ClientRect& client) {
  game.rows = std::clamp((client.bottom - client.top - kHeaderHeight) / kCellSize, 1, kBoardEdge);
  game.columns =
      std::clamp((client.right - client.left - kSideAllowance) / kCellSize, 1, kBoardEdge);
  if (game.columns * game.rows < 2) game.columns = 2;
}

int Draw(int modulus) { return std::rand() % modulus; }

// The number of colours the prepared columns are drawn from. It is always 5
// in a game this program started; a stored game that says otherwise would
// divide by zero or draw colours no bubble sheet has.
int InflowColors() {
  return game.colorCount >= 1 && game.colorCount <= kColorCount ? game.colorCount : kColorCount;
}

}  // namespace

void NewGame() {
  sharedWords.SplashShowing = 0;
  game.seed = NewSeed();
  std::srand(static_cast<unsigned>(game.seed));
  game.style = NextStyle();
  status.guestGame = settings.guestMode;
  runWords.feedsNewColumns = Feeds(game.style) ? 1 : 0;
  status.slotCount = settings.slotCount;
  status.activeSlot = 0;
  game.bursts = 0;
  const ClientRect client = MainClientRect();
  ClearPlayArea();
  game.cellSize = kCellSize;
  game.colorCount = kColorCount;
  SizeBoard(client);
  cursor = {game.columns / 2, game.rows / 2};
  Score() = 0;
  runWords.scoreBeforeBurst = 0;
  runWords.undoAvailable = 0;
  status.guestGame = settings.guestMode ? 1 : 0;
  game.recordStats = settings.guestMode ? 0 : 1;
  do {
    ClearSelection();
    FillBoard();
  } while (!HasMoves());
  if (runWords.feedsNewColumns) PrepareInflow();
  status.gameInProgress = 1;
  SaveState();
}

void FillBoard() {
  ClearBoard();
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const int32_t color = Draw(kColorCount);
      Cell& cell = CellAt(c, r);
      cell.color = color;
      cell.occupied = 1;
      undoSnapshot.cells[c * kBoardEdge + r] = {color, 1};
    }
  }
  LayoutBoard();
}

void PrepareInflow() {
  game.inflowPosition = 0;
  runWords.inflowPositionBeforeBurst = 0;
  const int colors = InflowColors();
  for (int32_t(&column)[kBoardEdge] : game.inflow) {
    const int bubbles = Draw(game.rows) + 1;
    for (int k = 0; k < game.rows; ++k) column[k] = k < bubbles ? Draw(colors) : kNoColor;
  }
}
