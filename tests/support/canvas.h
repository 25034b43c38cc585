// Test canvases: a memory DC over its own bitmap, to draw on and read back.
// Pictures are text, one row a line, so that a failure shows what was drawn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A surface of its own, filled with one colour (white unless told); the
// default size is the main window's client area.
struct Canvas {
  explicit Canvas(int width = 240, int height = 268, COLORREF fill = kWhite);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  bool Black(int x, int y) const { return At(x, y) == kBlack; }
  // Every pixel of the rectangle, row after row.
  std::vector<COLORREF> Pixels(RECT area) const;
  // '.' white, '#' black, 'r' red, 'g' green, 'b' blue, '?' anything else.
  std::string Picture() const;

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  int width;
  int height;
};

char ColorLetter(COLORREF c);
std::string PictureOf(HDC dc, int width, int height);

// The inked box of everything not of `background`, right and bottom exclusive.
RECT InkBox(HDC dc, int width, int height, COLORREF background);
