// Loading the sheets of the chosen bubble set.
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "rules/bubble_set.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/main_window.h"
#include "view/surfaces.h"

namespace {

HBITMAP LoadSheet(LPCWSTR name) { return LoadBitmapW(GetModuleHandleW(nullptr), name); }

// Whether a bitmap holds every tile the drawing reads from a sprite sheet.
bool HoldsTheSheet(HBITMAP bitmap) {
  BITMAP size{};
  return GetObjectW(bitmap, sizeof size, &size) == sizeof size && size.bmWidth >= kSheetWidth &&
         size.bmHeight >= kSheetHeight;
}

// The path comes from the state file: it is read only up to its last unit,
// whether or not the file ended it. A picture too small for the sheet
// counts as one that will not load.
HBITMAP LoadCustomSheet() {
  WCHAR path[kPathUnits];
  for (int i = 0; i < kPathUnits; ++i) path[i] = settings.bubbleSetPath[i];
  path[kPathUnits - 1] = 0;
  HBITMAP sheet = path[0] ? SHLoadDIBitmap(path) : nullptr;
  if (sheet && !HoldsTheSheet(sheet)) {
    DeleteObject(sheet);
    sheet = nullptr;
  }
  return sheet;
}

void MakeSpriteDC() {
  HDC windowDC = MainWindow ? GetDC(MainWindow) : nullptr;
  SpriteDC = CreateCompatibleDC(windowDC);
  if (windowDC) ReleaseDC(MainWindow, windowDC);
}

// Loads the SpriteSheet for settings.bubbleSet; false when nothing loaded.
// The built-in sets decide whether the focus pulses; a custom set leaves it.
bool LoadSpriteSheet() {
  if (settings.bubbleSet == BubbleSet::Grayscale) {
    SpriteSheet = LoadSheet(u"BUBBLESET_GRAY");
    settings.pulseEnabled = 0;
  } else if (settings.bubbleSet <= BubbleSet::Colorful) {
    SpriteSheet = LoadSheet(u"BUBBLESET_COLOR");
    settings.pulseEnabled = 1;
  } else {
    SpriteSheet = LoadCustomSheet();
    if (!SpriteSheet) SpriteSheet = LoadSheet(u"BUBBLESET_COLOR");
    if (!SpriteSheet) return false;
  }
  return true;
}

}  // namespace

int LoadBubbleSets() {
  if (!SpriteDC) MakeSpriteDC();
  if (!SpriteSheet && !LoadSpriteSheet()) return 1;
  if (!PulseSheet) PulseSheet = LoadSheet(u"BUBBLEPULSESET_COLOR");
  return 0;
}
