// Dialog units from a font's metrics.
#include "platform/ui/dialog_units.h"
#include "platform/gdi.h"

BaseUnits MeasureBaseUnits(HFONT font) {
  static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentExPointW(dc, kAlphabet, 52, 0, nullptr, nullptr, &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  // The average over both cases, rounded half up.
  constexpr int kLeading = 2;
  BaseUnits base{(size.cx / 26 + 1) / 2, size.cy + kLeading};
  if (base.x < 1 || size.cy < 1) base = {7, 16};  // no font at all: the usual figures
  return base;
}

RECT UnitsToPixels(BaseUnits base, RECT units) {
  auto mapX = [&](LONG v) { return static_cast<LONG>(v * base.x / 4); };
  auto mapY = [&](LONG v) { return static_cast<LONG>(v * base.y / 8); };
  return {mapX(units.left), mapY(units.top), mapX(units.right), mapY(units.bottom)};
}
