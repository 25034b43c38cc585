/*
 * Makes the Tahoma fonts and the decimal text that the view draws. PrepareViewFonts builds each
 * listed font through CreateTahoma and measures one digit on a temporary memory DC, so it needs no
 * window. FormatDecimal works apart from the fonts, in the caller's buffer.
 */
#include "view/text.h"

#include <charconv>

#include "platform/gdi.h"

namespace {

constexpr WCHAR kTahoma[] = u"Tahoma";

struct ViewFont {
  int points;
  LONG weight;
};
// The score bubble's value, the header's label and its style name.
constexpr ViewFont kViewFonts[] = {
    {kLabelPoints, 0}, {kHeaderPoints, FW_BOLD}, {kHeaderPoints, FW_SEMIBOLD}};

}  // namespace

HFONT CreateTahoma(HDC dc, int points, LONG weight) {
  LOGFONTW font{};
  // Truncated toward zero, as the device does: -12 for 9 points at 96 dpi.
  font.lfHeight = -(points * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  font.lfWeight = weight;
  // The count includes the terminating zero, so the copied face name is terminated too.
  for (size_t i = 0; i < sizeof(kTahoma) / sizeof(kTahoma[0]); ++i) font.lfFaceName[i] = kTahoma[i];
  return CreateFontIndirectW(&font);
}

void PrepareViewFonts() {
  HDC measuring = CreateCompatibleDC(nullptr);
  if (!measuring) return;
  for (const ViewFont& f : kViewFonts) {
    HFONT font = CreateTahoma(measuring, f.points, f.weight);
    HGDIOBJ previous = SelectObject(measuring, font);
    SIZE size{};
    GetTextExtentExPointW(measuring, u"0", 1, 0, nullptr, nullptr, &size);
    SelectObject(measuring, previous);
    DeleteObject(font);
  }
  DeleteDC(measuring);
}

int FormatDecimal(int32_t value, DecimalText& out) {
  char digits[sizeof(DecimalText) / sizeof(WCHAR)];
  // One place stays free for the terminator: -2147483648 takes 11 characters and the zero goes to
  // index 11, the last.
  const auto result = std::to_chars(digits, digits + sizeof(digits) - 1, value);
  const int length = static_cast<int>(result.ptr - digits);
  for (int i = 0; i < length; ++i) out[i] = static_cast<WCHAR>(digits[i]);
  out[length] = 0;
  return length;
}
