// Test canvases: a memory DC over its own bitmap, and a test-owned surface
// with guard pixels around a surface DC's clip. Pictures are text, one row
// a line, so that a failure shows what was drawn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
  Canvas(int width, int height, COLORREF fill = kWhite);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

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
