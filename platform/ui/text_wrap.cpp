// Line breaking for static texts and message boxes.
#include "platform/ui/text_wrap.h"
#include "platform/gdi.h"

namespace {

// The longest prefix of `text` (at least one character) that fits `width`,
// cut back to the last space when there is one; a word too wide alone (a
// folder's path, most often) is cut after its last '/' that fits, so that
// no name is split, and only else where the width ends. A '/' that begins
// the line is no place to cut: it would stand alone.
size_t FitLine(std::u16string_view text, int width, MeasureText measure, void* context) {
  size_t fit = 0;
  size_t lastSpace = 0;
  size_t lastSlash = 0;
  for (size_t n = 1; n <= text.size(); ++n) {
    if (measure(context, Slice(text, 0, n)) > width) break;
    fit = n;
    if (text[n - 1] == u' ') lastSpace = n;
    if (text[n - 1] == u'/' && n > 1) lastSlash = n;
  }
  if (fit == text.size()) return fit;
  if (lastSpace > 0) return lastSpace;
  if (lastSlash > 0) return lastSlash;
  return fit > 0 ? fit : 1;
}

int MeasureOnDC(void* context, std::u16string_view piece) {
  SIZE size{};
  GetTextExtentExPointW(static_cast<HDC>(context), piece.data(), static_cast<int>(piece.size()), 0,
                        nullptr, nullptr, &size);
  return size.cx;
}

}  // namespace

size_t WrapText(std::u16string_view text, int width, MeasureText measure, void* context,
                std::span<TextLine> lines) {
  size_t count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find(u'\n', pos), text.size());
    std::u16string_view paragraph = Slice(text, pos, end - pos);
    size_t offset = 0;
    do {
      std::u16string_view rest = Slice(paragraph, offset);
      const size_t take = rest.empty() ? 0 : FitLine(rest, width, measure, context);
      size_t shown = take;
      while (shown > 0 && rest[shown - 1] == u' ') --shown;  // trailing spaces take no room
      if (count < lines.size()) lines[count] = {pos + offset, shown};
      ++count;
      offset += take;
      while (offset < paragraph.size() && paragraph[offset] == u' ') ++offset;
    } while (offset < paragraph.size());
    pos = end + 1;
  }
  return count;
}

size_t WrapTextOnDC(HDC dc, std::u16string_view text, int width, std::span<TextLine> lines) {
  return WrapText(text, width, MeasureOnDC, dc, lines);
}
