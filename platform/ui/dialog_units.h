// Inside the layer only: dialog units. A horizontal unit is a quarter of the
// dialog font's average character width, a vertical unit an eighth of its
// line pitch (the line height and two pixels of leading). With the
// platform's dialog font (Tahoma 12 px, matched to DejaVu Sans here) the
// average width is 7 px and the pitch 16 px: x = units * 7 / 4 and
// y = units * 2, so a 136-unit template spans 238 of the 240 pixels of the
// screen and the dialogs' header pictures end above their first row.
#pragma once
#include "platform/wintypes.h"

struct BaseUnits {
  int x;  // average character width, pixels
  int y;  // line pitch, pixels
};

BaseUnits MeasureBaseUnits(HFONT font);
RECT UnitsToPixels(BaseUnits base, RECT units);
