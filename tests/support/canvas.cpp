/*
 * Draws on a bitmap held in memory and reads it back as colours, as text or as the box around the
 * ink. The constructor and destructor own the GDI objects; the reading functions go pixel by pixel
 * through GetPixel.
 */
#include "tests/support/canvas.h"

#include <algorithm>
#include <climits>

Canvas::Canvas(int w, int h, COLORREF fill) : width(w), height(h) {
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateCompatibleBitmap(dc, w, h);
  previous = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

Canvas::~Canvas() {
  // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap that is
  // still selected.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

std::vector<COLORREF> Canvas::Pixels(RECT area) const {
  std::vector<COLORREF> out;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) out.push_back(At(x, y));
  }
  return out;
}

std::string Canvas::Picture() const { return PictureOf(dc, width, height); }

char ColorLetter(COLORREF c) {
  switch (c) {
    case kWhite:
      return '.';
    case kBlack:
      return '#';
    case kRed:
      return 'r';
    case kGreen:
      return 'g';
    case kBlue:
      return 'b';
    default:
      return '?';
  }
}

std::string PictureOf(HDC dc, int width, int height) {
  std::string out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out += ColorLetter(GetPixel(dc, x, y));
    out += '\n';
  }
  return out;
}

RECT InkBox(HDC dc, int width, int height, COLORREF background) {
  // Starts inside out, so the first inked pixel sets all four sides: one at (5, 7) gives {5, 7, 6,
  // 8}. With no ink the box comes back like this, left greater than right.
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}
