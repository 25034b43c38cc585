// Clipping at every edge: a drawing on a surface DC clipped to part of a
// test-owned surface must equal the same drawing on an unclipped bitmap
// inside the clip, and leave every guard pixel outside it (the rest of the
// surface and the padding at the end of each row) as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/rect_math.h"
#include "platform/surface.h"
#include "tests/support/canvas.h"
#include "tests/support/table_cases.h"

namespace {

// Draws the same operation twice, once through a DC clipped to part of a pixel buffer and once on
// a plain bitmap, then compares the results pixel by pixel. One table supplies the operations,
// each taking a DC and a rectangle; a second supplies rectangles placed against the clip. Inside
// the clip the two drawings must agree, and elsewhere the buffer must keep its guard value. Since
// two blank results would also agree, a last test checks that a fill really reaches the clip.
constexpr int kWidth = 40, kHeight = 30, kStride = 48;
// Differs from the colours the operations choose (black, red, green, blue), so a stray write
// changes the pixel and is noticed.
constexpr uint32_t kGuard = 0x123456;
// Right and bottom are exclusive: columns 8 to 31 and rows 6 to 23. That leaves guard pixels on
// all four sides within the 40 x 30 surface.
constexpr RECT kClip{8, 6, 32, 24};

using DrawOp = std::function<void(HDC, const RECT&)>;

struct OpCase : NamedCase {
  DrawOp draw;
};

int Extent(LONG from, LONG to) {
  // The subtraction is done in 64 bits because the widest crossing spans 4000000000, more than a
  // 32-bit LONG holds; it is then cut to INT_MAX. A reversed pair gives 0.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, 0, INT_MAX));
}

// A source picture for the block copies: stripes of three colours.
HDC StripeSource() {
  // Shared by both draws of a comparison and kept until the program ends, so callers must not
  // delete the returned DC.
  static Canvas source(kWidth, kHeight);
  static bool painted = false;
  if (!painted) {
    painted = true;
    // The 2 * y term moves the red stripe by one column a row: (0,0), (1,1) and (2,2) are red. A
    // copy that is off by one row or one column therefore shows up.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        SetPixel(source.dc, x, y, (x + 2 * y) % 3 == 0 ? kRed : (x % 2 ? kBlue : kGreen));
  }
  return source.dc;
}

void DrawWithFont(HDC dc, const std::function<void()>& draw) {
  LOGFONTW font{};
  font.lfHeight = -14;
  font.lfWeight = FW_BOLD;
  HFONT made = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(dc, made);
  // The background mode stays at its default, so both colours count: the text cells are filled
  // blue behind red glyphs.
  SetBkColor(dc, kBlue);
  SetTextColor(dc, kRed);
  draw();
  // The font is deselected before it is deleted, while the two colours are left changed. That is
  // enough because each DC in these tests serves a single draw.
  SelectObject(dc, old);
  DeleteObject(made);
}

// clang-format off
const OpCase kOps[] = {
    {"FillRect",
     [](HDC dc, const RECT& r) { FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }},
    {"Ellipse",
     [](HDC dc, const RECT& r) {
       HBRUSH brush = CreateSolidBrush(kGreen);
       HGDIOBJ old = SelectObject(dc, brush);
       Ellipse(dc, r.left, r.top, r.right, r.bottom);
       SelectObject(dc, old);
       DeleteObject(brush);
     }},
    {"BitBlt",
     [](HDC dc, const RECT& r) {
       // The source is only 40 x 30, so the "every edge" rectangle, 55 x 45, asks for more than it
       // has. The copy must then be cut to the source as well as to the clip.
       BitBlt(dc, r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom), StripeSource(), 0,
              0, SRCCOPY);
     }},
    {"Polyline",
     [](HDC dc, const RECT& r) {
       // Traces the four sides, then one diagonal, the bottom side again and the other diagonal.
       // The - 1 keeps the lines on the last column and row inside the exclusive rectangle.
       const POINT p[] = {{r.left, r.top},           {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                          {r.left, r.bottom - 1},    {r.left, r.top},      {r.right - 1, r.bottom - 1},
                          {r.left, r.bottom - 1},    {r.right - 1, r.top}};
       Polyline(dc, p, 8);
     }},
    {"ExtTextOut",
     [](HDC dc, const RECT& r) {
       DrawWithFont(dc, [&] { ExtTextOutW(dc, r.left, r.top, 0, nullptr, u"Wg@", 3, nullptr); });
     }},
    {"ExtTextOutClippedOpaque",
     [](HDC dc, const RECT& r) {
       DrawWithFont(dc, [&] {
         ExtTextOutW(dc, r.left + 1, r.top + 1, ETO_OPAQUE | ETO_CLIPPED, &r, u"Wg@", 3, nullptr);
       });
     }},
    {"DrawText",
     [](HDC dc, const RECT& r) {
       DrawWithFont(dc, [&] {
         // DrawTextW takes a rectangle it may write to, so it gets a copy and the shared crossing
         // stays constant.
         RECT box = r;
         DrawTextW(dc, u"MMMMMM", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
       });
     }},
};
// clang-format on

struct Crossing {
  const char* name;
  RECT rect;
};

const Crossing kCrossings[] = {
    {"inside", {10, 8, 20, 16}},
    {"left edge", {2, 10, 14, 20}},
    {"top edge", {12, 1, 24, 10}},
    {"right edge", {28, 10, 44, 20}},
    {"bottom edge", {12, 20, 24, 34}},
    {"every edge", {-5, -5, 50, 40}},
    {"outside", {-30, -30, -10, -10}},
    {"far away", {-2000000000, -2000000000, 2000000000, 2000000000}},
};

class ClippedDrawing : public testing::TestWithParam<OpCase> {};

TEST_P(ClippedDrawing, MatchesTheUnclippedDrawingInsideAndTouchesNothingOutside) {
  for (const Crossing& crossing : kCrossings) {
    // The second origin tells logical coordinates apart from surface coordinates, which are equal
    // under the first.
    for (POINT origin : {POINT{0, 0}, POINT{3, 2}}) {
      SCOPED_TRACE(std::string(crossing.name) + " origin " + std::to_string(origin.x));
      std::vector<uint32_t> pixels(kStride * kHeight, kGuard);
      Surface surface{kWidth, kHeight, kStride, pixels.data()};
      HDC clipped = CreateSurfaceDC(&surface, kClip, origin);
      // Filled with the guard colour, so a pixel that the operation leaves alone inside the clip
      // compares equal too.
      Canvas reference(kWidth, kHeight, ColorFromPixel(kGuard));
      GetParam().draw(clipped, crossing.rect);
      GetParam().draw(reference.dc, crossing.rect);
      DeleteSurfaceDC(clipped);
      // x runs to the stride, not the width, so the padding columns 40 to 47 are checked as guard
      // pixels.
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kStride; ++x) {
          const uint32_t got = pixels[y * kStride + x];
          const bool inClip =
              x >= kClip.left && x < kClip.right && y >= kClip.top && y < kClip.bottom;
          if (!inClip) {
            ASSERT_EQ(got, kGuard) << "guard pixel " << x << "," << y;
            continue;
          }
          // The reference has no origin, so it is taken off here: with origin (3, 2), surface
          // pixel (10, 9) is compared with reference pixel (7, 7).
          const COLORREF expected = GetPixel(reference.dc, x - origin.x, y - origin.y);
          ASSERT_EQ(ColorFromPixel(got), expected) << "pixel " << x << "," << y;
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEdge, ClippedDrawing, testing::ValuesIn(kOps), CaseName<OpCase>);

TEST(ClippedDrawing, SomethingIsDrawnWhereTheShapeCrossesTheClip) {
  // Guards against a clip that simply drops every crossing shape.
  for (const Crossing& crossing : kCrossings) {
    if (std::string(crossing.name) == "outside") continue;
    SCOPED_TRACE(crossing.name);
    std::vector<uint32_t> pixels(kStride * kHeight, kGuard);
    Surface surface{kWidth, kHeight, kStride, pixels.data()};
    HDC dc = CreateSurfaceDC(&surface, kClip, POINT{0, 0});
    // Relies on FillRect with the black brush being first in kOps; the check for 0 below depends
    // on it.
    kOps[0].draw(dc, crossing.rect);
    DeleteSurfaceDC(dc);
    const RECT inside = IntersectRects(crossing.rect, kClip);
    // The top-left corner of the overlap must be black. For "left edge" the overlap starts at (8,
    // 10), which is index 10 * 48 + 8 = 488.
    EXPECT_EQ(pixels[inside.top * kStride + inside.left], 0u);
    EXPECT_GT(surface.changed.right, surface.changed.left);
  }
}

}  // namespace
