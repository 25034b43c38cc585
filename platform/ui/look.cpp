// The shell's look: fonts made once, and the strokes of every control.
#include "platform/ui/look.h"
#include <algorithm>
#include "platform/gdi.h"
#include "platform/utf16.h"

namespace look {

// Makes the shell's fonts and draws the strokes its bars, dialogs and controls share. UiFont keeps
// two fonts for the whole run, which callers must not delete, while a font from MakeFont belongs
// to its caller. Frames, arrows and the title strip are all built from FillBox. The text functions
// select the font they are given and put the old one back, so a caller's font selection survives
// them.
std::u16string_view View(LPCWSTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

HFONT MakeFont(LPCWSTR face, LONG pixels, LONG weight) {
  LOGFONTW font{};
  // A negative height asks for the character height, without the internal leading that a positive
  // one would include.
  font.lfHeight = -pixels;
  font.lfWeight = weight;
  // One place is held back for the terminating zero, which the zeroed LOGFONTW already supplies.
  std::u16string_view name = Slice(View(face), 0, LF_FACESIZE - 1);
  std::copy(name.begin(), name.end(), font.lfFaceName);
  return CreateFontIndirectW(&font);
}

HFONT UiFont(Font which) {
  static HFONT normal = nullptr;
  static HFONT bold = nullptr;
  HFONT& slot = which == Font::Bold ? bold : normal;
  // Made on first use. A failed creation leaves the slot null, so the next call tries again.
  if (!slot)
    slot = MakeFont(u"Tahoma", kDialogFontPixels, which == Font::Bold ? FW_BOLD : FW_NORMAL);
  return slot;
}

void PrepareUiFonts() {
  HDC measuring = CreateCompatibleDC(nullptr);
  // Without a DC nothing is prepared here, and each font is made at its first use instead.
  if (!measuring) return;
  for (Font which : {Font::Normal, Font::Bold}) TextWidth(measuring, u"0", UiFont(which));
  DeleteDC(measuring);
}

void FillBox(HDC dc, const RECT& box, COLORREF color) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  // Ink and paper use stock brushes, which need no deleting; any other colour gets a brush for
  // this one call.
  if (color == kInk || color == kPaper) {
    FillRect(dc, &box, GetStockObject(color == kInk ? BLACK_BRUSH : WHITE_BRUSH));
    return;
  }
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

void FrameBox(HDC dc, const RECT& box, int thickness, COLORREF color) {
  const LONG t = thickness;
  FillBox(dc, {box.left, box.top, box.right, box.top + t}, color);
  FillBox(dc, {box.left, box.bottom - t, box.right, box.bottom}, color);
  FillBox(dc, {box.left, box.top + t, box.left + t, box.bottom - t}, color);
  FillBox(dc, {box.right - t, box.top + t, box.right, box.bottom - t}, color);
}

void DrawFocusMark(HDC dc, const RECT& box) {
  for (LONG x = box.left; x < box.right; x += 2) {
    SetPixel(dc, x, box.top, kInk);
    SetPixel(dc, x, box.bottom - 1, kInk);
  }
  for (LONG y = box.top; y < box.bottom; y += 2) {
    SetPixel(dc, box.left, y, kInk);
    SetPixel(dc, box.right - 1, y, kInk);
  }
}

// A solid triangle pointing left or right, centred in the box: one column
// of pixels a step, so it stays crisp at any size.
void DrawArrow(HDC dc, const RECT& box, Arrow way, COLORREF color) {
  // Three pixels are left free above and below, up to a height of 9. A box 12 high gives 6, made
  // odd as 7, and so 4 columns; one under 6 high gives no columns at all.
  const LONG height = std::min<LONG>(box.bottom - box.top - 6, 9) | 1;  // odd: a sharp tip
  const LONG depth = (height + 1) / 2;
  const LONG left = box.left + (box.right - box.left - depth) / 2;
  const LONG midY = box.top + (box.bottom - box.top) / 2;
  for (LONG i = 0; i < depth; ++i) {
    // Column i is 2 * i + 1 pixels tall, so i = 0 is the tip: leftmost for a left arrow, rightmost
    // for a right one.
    const LONG x = way == Arrow::Left ? left + i : left + depth - 1 - i;
    FillBox(dc, {x, midY - i, x + 1, midY + i + 1}, color);
  }
}

void DrawTextIn(HDC dc, std::u16string_view text, const RECT& box, UINT format, HFONT font,
                COLORREF color) {
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  RECT area = box;
  // DT_VCENTER works only together with DT_SINGLELINE, so the flag is added here for every caller.
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, format | DT_SINGLELINE);
  SelectObject(dc, oldFont);
}

int TextWidth(HDC dc, std::u16string_view text, HFONT font) {
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE size{};
  // With no fit count asked for, the limit of 0 is ignored and the whole text is measured.
  GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size);
  SelectObject(dc, oldFont);
  return size.cx;
}

int LineHeight(HDC dc, HFONT font) {
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentExPointW(dc, u"Ay", 2, 0, nullptr, nullptr, &size);
  SelectObject(dc, oldFont);
  return size.cy;
}

void DrawTitleStrip(HDC dc, int width, std::u16string_view title) {
  FillBox(dc, {0, 0, width, kBarHeight}, kPaper);
  // The text box stops one row short of the strip's bottom, which is kept for the black rule.
  DrawTextIn(dc, title, {8, 0, width - 8, kBarHeight - 1}, DT_LEFT | DT_VCENTER, UiFont(Font::Bold),
             kInk);
  FillBox(dc, {0, kBarHeight - 1, width, kBarHeight}, kInk);
}

}  // namespace look
