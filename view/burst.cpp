#include "view/burst.h"

#include "platform/gdi.h"
#include "platform/system.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/surfaces.h"
#include "view/turn_drawing.h"

namespace {

constexpr int kBigBurst = 7;  // groups from this size show the glow and the long pop

}  // namespace

void AnimateBurst(HWND, HDC dc, int color) {
  const int c = game.cellSize;
  const bool big = selection.count >= kBigBurst;
  const int sourceX = color * c;
  const int sourceY = big ? 2 * c : c;
  HGDIOBJ previous = SelectObject(SpriteDC, SpriteSheet);
  if (settings.burstAnimation && dc) {
    for (int column = 0; column < game.columns; ++column) {
      for (int row = 0; row < game.rows; ++row) {
        const Cell& cell = CellAt(column, row);
        if (cell.selected) BitBlt(dc, cell.x, cell.y, c, c, SpriteDC, sourceX, sourceY, SRCCOPY);
      }
    }
    SelectObject(SpriteDC, previous);
  }
  PlayCue(big ? SoundCue::LongPop : SoundCue::Pop);
  if (settings.burstAnimation) Sleep(kBurstPauseMs);
}

void AnimateBurst(int color) {
  // The pop and the pause belong to the turn even when there is nothing to draw on.
  TurnDrawing scope;
  AnimateBurst(nullptr, TurnDC(), color);
}
