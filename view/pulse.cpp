/*
 * Animates the focus bubble by one step per timer tick. PulseTick advances the shared pulse state
 * first, then picks the sheet by the new size and redraws the cursor's cell from it. Both sheets
 * are read through SpriteDC, so a tick selects one and puts the previous bitmap back.
 */
#include "view/pulse.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "rules/bubble_set.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/cell.h"
#include "view/main_window.h"
#include "view/surfaces.h"

namespace {

constexpr int kSmallest = 10;
constexpr int kSmallStep = 12;  // drawn from the sprite sheet's small bubbles

// The sheet that holds the focus bubble at the current size.
HBITMAP SheetForSize() {
  if (pulse.size == game.cellSize - 2 || pulse.size == kSmallStep) return SpriteSheet;
  return settings.bubbleSet == BubbleSet::Colorful ? PulseSheet : SpriteSheet;
}

}  // namespace

void StepPulse() {
  if (pulse.direction < 0) {
    pulse.size -= 2;
    if (pulse.size < kSmallest) {
      pulse.direction = 1;
      // With 20-pixel cells, 10 falls to 8 and is turned to 12, so the smallest size shows once.
      pulse.size += 4;
    }
  } else {
    pulse.size += 2;
    if (pulse.size > game.cellSize - 2) {
      pulse.direction = -1;
      pulse.size -= 4;
    }
  }
}

int PulseTick(HWND window, UINT timerId) {
  if (!MainWindow || GetActiveWindow() != MainWindow || !status.gameInProgress ||
      timerId != kPulseTimerId) {
    return 0;
  }
  HDC dc = GetDC(window);
  if (!dc) return 0;
  StepPulse();
  LoadBubbleSets();
  HGDIOBJ previous = SelectObject(SpriteDC, SheetForSize());
  DrawCell(dc, cursor.column, cursor.row, CellAt(cursor.column, cursor.row).color);
  SelectObject(SpriteDC, previous);
  ReleaseDC(window, dc);
  return 0;
}
