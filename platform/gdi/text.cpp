// Text: one line at a top-left origin (the top of the text cell, the
// baseline at origin + ascent), measuring, and lines placed in a rectangle.
// Glyphs are anti-aliased and blended over what is there; in opaque mode
// the text cell is first filled with the background colour.
#include <algorithm>

#include "platform/gdi.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/rect_math.h"
#include "platform/utf16.h"

namespace {

// Draws and measures text through one shared walk: WalkLine turns the units of a Line into glyphs
// and advances, and drawing and measuring each pass it their own visitor, so both see the same
// widths. A Line only points at its text and needs no NUL. Positions stay in DC coordinates until
// the origin is added, for the clip in DrawLine and for the pixels in BlendGlyph. A line's
// background must go down before its glyphs.
struct Line {
  const WCHAR* text;
  size_t count;
};

// Control characters take no room and show nothing.
bool Printable(char32_t c) { return c >= 0x20; }

// A negative count means that the text ends at its NUL.
size_t TextLength(LPCWSTR text, int count) {
  if (count >= 0) return static_cast<size_t>(count);
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Pen advance of each code unit (the second unit of a pair advances 0).
template <typename Visit>
void WalkLine(FaceEntry& face, Line line, const int* dx, Visit visit) {
  for (size_t i = 0; i < line.count;) {
    const size_t first = i;
    // Moves i on by one unit, or by two for a surrogate pair, so first .. i - 1 are the units of
    // this character.
    const char32_t c = NextCodePoint(line.text, line.count, i);
    int advance = 0;
    const Glyph* glyph = nullptr;
    if (Printable(c)) {
      glyph = &GlyphOf(face, c);
      advance = glyph->advance;
    }
    // The caller's spacing replaces the glyph's own advance, even for control characters. A pair
    // takes the sum of both its entries: 9 and 0 move the pen by 9.
    if (dx != nullptr) {
      advance = 0;
      for (size_t u = first; u < i; ++u) advance += dx[u];
    }
    visit(first, i, glyph, advance);
  }
}

long long LineWidth(FaceEntry& face, Line line, const int* dx) {
  long long width = 0;
  WalkLine(face, line, dx, [&](size_t, size_t, const Glyph*, int advance) { width += advance; });
  return width;
}

// Without a face the height is 0, which GetTextExtentExPointW relies on to report an empty size.
int CellHeight(const FaceEntry* face) {
  return face == nullptr ? 0 : FaceAscent(*face) + FaceDescent(*face);
}

uint32_t Blend(uint32_t under, uint32_t over, unsigned coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int u = static_cast<int>((under >> shift) & 0xFF);
    const int o = static_cast<int>((over >> shift) & 0xFF);
    // Division truncates toward zero, so half the divisor is added with the sign of the difference
    // to round to nearest both ways. From 10 to 20 at coverage 100: (1000 + 127) / 255 = 4, giving
    // 14. Coverage 0 yields exactly u and 255 exactly o.
    const int mixed = u + ((o - u) * static_cast<int>(coverage) + (o >= u ? 127 : -127)) / 255;
    out |= static_cast<uint32_t>(mixed) << shift;
  }
  return out;
}

void BlendGlyph(DrawArea& area, const Glyph& glyph, long long x, long long y, uint32_t color) {
  for (int row = 0; row < glyph.height; ++row) {
    const long long sy = y + row + area.origin.y;
    // The clip is in surface coordinates, hence the origin added above. Testing before SurfaceRow
    // means that no row outside the clip is asked for.
    if (sy < area.clip.top || sy >= area.clip.bottom) continue;
    uint32_t* line = SurfaceRow(*area.surface, sy);
    for (int col = 0; col < glyph.width; ++col) {
      const long long sx = x + col + area.origin.x;
      const unsigned c = glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
      if (c == 0 || sx < area.clip.left || sx >= area.clip.right) continue;
      line[sx] = c == 255 ? color : Blend(line[sx], color, c);
    }
  }
  MarkChanged(*area.surface,
              IntersectRects(area.clip, OffsetRectClamped(RECT{0, 0, glyph.width, glyph.height},
                                                          x + area.origin.x, y + area.origin.y)));
}

// Draws one line with its cell's top-left at (x, y), DC coordinates; `clip`
// (DC coordinates) narrows the drawing area when given.
void DrawLine(DeviceContext& dc, Line line, long long x, long long y, const int* dx,
              const RECT* clip) {
  // Without a face nothing is drawn, not even the opaque background.
  FaceEntry* face = FaceOf(*dc.font);
  if (face == nullptr) return;
  DrawArea area = AreaOf(dc);
  if (clip != nullptr)
    area.clip = IntersectRects(area.clip, OffsetRectClamped(*clip, dc.origin.x, dc.origin.y));
  if (IsEmptyRect(area.clip)) return;
  const int ascent = FaceAscent(*face);
  // The whole cell is filled before the first glyph. Filling glyph by glyph would wipe out parts
  // of a neighbour that reach beyond its own advance.
  if (dc.bkMode == OPAQUE) {
    const long long width = LineWidth(*face, line, dx);
    const uint32_t bk = PixelFromColor(dc.bkColor);
    FillBox(area, x, y, x + width, y + CellHeight(face), bk);
  }
  const uint32_t color = PixelFromColor(dc.textColor);
  long long pen = x;
  // The pen moves on even where there is no glyph, so caller-given spacing on control characters
  // counts. The glyph's top is measured up from the baseline: with y 10, ascent 12 and top 9 its
  // first row is 13.
  WalkLine(*face, line, dx, [&](size_t, size_t, const Glyph* glyph, int advance) {
    if (glyph != nullptr)
      BlendGlyph(area, *glyph, pen + glyph->left, y + ascent - glyph->top, color);
    pen += advance;
  });
}

}  // namespace

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* clip, LPCWSTR text, UINT count,
                 const int* dx) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr || (text == nullptr && count > 0)) return FALSE;
  // This fills the caller's rectangle whatever the background mode and before the count is looked
  // at, so a call with no text still paints a solid box.
  if ((options & ETO_OPAQUE) != 0 && clip != nullptr) {
    DrawArea area = AreaOf(*dc);
    const uint32_t bk = PixelFromColor(dc->bkColor);
    FillBox(area, clip->left, clip->top, clip->right, clip->bottom, bk);
  }
  if (count == 0) return TRUE;
  DrawLine(*dc, Line{text, count}, x, y, dx, (options & ETO_CLIPPED) != 0 ? clip : nullptr);
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC handle, LPCWSTR text, int count, int maxExtent, int* fit, int* dx,
                           SIZE* size) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  FaceEntry* face = FaceOf(*dc->font);
  long long extent = 0;
  int fitting = 0;
  if (face != nullptr) {
    WalkLine(*face, Line{text, static_cast<size_t>(count)}, nullptr,
             [&](size_t first, size_t end, const Glyph*, int advance) {
               extent += advance;
               // Both units of a pair get the extent after the whole character, so a fit does not
               // split it. Advances of 5, 5, 5 with maxExtent 12 give dx 5, 10, 15 and a fit of 2,
               // while size still covers all 15.
               for (size_t u = first; u < end; ++u) {
                 if (dx != nullptr) dx[u] = static_cast<int>(extent);
                 if (extent <= maxExtent) fitting = static_cast<int>(u) + 1;
               }
             });
  }
  if (fit != nullptr) *fit = fitting;
  if (size != nullptr) *size = SIZE{static_cast<LONG>(extent), CellHeight(face)};
  return TRUE;
}

int DrawTextW(HDC handle, LPCWSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
  FaceEntry* face = FaceOf(*dc->font);
  if (face == nullptr) return 0;
  const size_t length = TextLength(text, count);
  const int cell = CellHeight(face);
  const bool single = (format & DT_SINGLELINE) != 0;
  const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : rect;
  // Widened before subtracting, because the difference of two LONG values can exceed LONG.
  const long long boxWidth = static_cast<long long>(rect->right) - rect->left;
  const long long boxHeight = static_cast<long long>(rect->bottom) - rect->top;
  long long y = rect->top;
  // For a box from 20 to 50 and a cell of 16 this gives 20 + (30 - 16) / 2 = 27. A cell taller
  // than the box starts above it. DT_BOTTOM, tested next, wins if both are set.
  if (single && (format & DT_VCENTER) != 0) y = rect->top + (boxHeight - cell) / 2;
  if (single && (format & DT_BOTTOM) != 0) y = rect->bottom - cell;
  int height = 0;
  // With <= an empty text still makes one line, and a final newline adds an empty one: "a\n"
  // returns two cell heights. In single-line mode end reaches length at once, so the loop runs
  // once.
  for (size_t start = 0; start <= length;) {
    size_t end = start;
    while (end < length && (single || text[end] != u'\n')) ++end;
    Line line{text + start, end - start};
    if (!single && line.count > 0 && line.text[line.count - 1] == u'\r') --line.count;
    const long long width = LineWidth(*face, line, nullptr);
    long long x = rect->left;
    if ((format & DT_CENTER) != 0) x = rect->left + (boxWidth - width) / 2;
    else if ((format & DT_RIGHT) != 0) x = rect->right - width;
    DrawLine(*dc, line, x, y, nullptr, clip);
    y += cell;
    height += cell;
    start = end + 1;
  }
  return height;
}
