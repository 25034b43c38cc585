// Pixel rules of lines, ellipses, filled rectangles and block copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tests/support/canvas.h"
#include "tests/support/table_cases.h"

namespace {

// Draws lines, ellipses, filled rectangles and block copies on small canvases and compares the
// result, as text, with what the pixel rules demand. Rows puts a newline after each expected row,
// the form in which Canvas::Picture returns its pixels. Short lines have hand-written pictures;
// for ends far outside the canvas, RulePicture computes the expected one. Several canvases start
// red, so that black, white and untouched pixels can be told apart.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) (out += r) += '\n';
  return out;
}

struct LineCase : NamedCase {
  std::vector<POINT> points;
  std::string picture;  // 6 x 4
};

class LineRule : public testing::TestWithParam<LineCase> {};

TEST_P(LineRule, DrawsEveryPixelButTheEndPoint) {
  const LineCase& c = GetParam();
  Canvas canvas(6, 4);
  ASSERT_TRUE(Polyline(canvas.dc, c.points.data(), static_cast<int>(c.points.size())));
  EXPECT_EQ(canvas.Picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineRule,
    testing::Values(
        LineCase{"Horizontal", {{1, 1}, {4, 1}}, Rows({"......", ".###..", "......", "......"})},
        LineCase{"HorizontalBackwards",
                 {{4, 1}, {1, 1}},
                 Rows({"......", "..###.", "......", "......"})},
        LineCase{"Vertical", {{2, 0}, {2, 3}}, Rows({"..#...", "..#...", "..#...", "......"})},
        LineCase{"OnePixel", {{3, 2}, {3, 3}}, Rows({"......", "......", "...#..", "......"})},
        LineCase{"ZeroLength", {{3, 2}, {3, 2}}, Rows({"......", "......", "......", "......"})},
        LineCase{"Diagonal", {{0, 0}, {3, 3}}, Rows({"#.....", ".#....", "..#...", "......"})},
        // Minor steps where i * 2 / 4 rounds half up: 0, 1, 1, 2.
        LineCase{"ShallowSlope", {{0, 0}, {4, 2}}, Rows({"#.....", ".##...", "...#..", "......"})},
        LineCase{"SteepUpward", {{1, 3}, {2, 0}}, Rows({"......", "..#...", ".#....", ".#...."})},
        // A joint is drawn once, by the segment that starts there.
        LineCase{
            "Corner", {{0, 0}, {4, 0}, {4, 3}}, Rows({"#####.", "....#.", "....#.", "......"})}),
    CaseName<LineCase>);

// Lines whose ends lie far outside the canvas, up to the whole 32-bit
// range, where i * d no longer fits a signed 64-bit product: the pixels
// inside are those of the rule, worked out here in 128 bits.
struct FarLineCase : NamedCase {
  POINT a;
  POINT b;
};

// Walks the canvas's own columns or rows, not the line, which may have 2^32 - 1 steps, and works
// out for each which step of the line falls there.
std::string RulePicture(POINT a, POINT b, int width, int height) {
  // For the whole diagonal, 2 * i * |minorDelta| comes to about 2^64, too much for a signed 64-bit
  // value. __extension__ keeps pedantic builds from warning about the type.
  __extension__ typedef __int128 Wide;
  std::string rows(size_t(width + 1) * height, '.');
  for (int y = 0; y < height; ++y) rows[size_t(y) * (width + 1) + width] = '\n';
  // Widened before subtracting: INT32_MAX - INT32_MIN is 2^32 - 1 and does not fit 32 bits.
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  const long long majorStep = (alongX ? dx : dy) > 0 ? 1 : -1;
  const long long minorDelta = alongX ? dy : dx;
  const long long major0 = alongX ? a.x : a.y;
  const long long minor0 = alongX ? a.y : a.x;
  for (long long m = 0; m < (alongX ? width : height); ++m) {
    const long long i = (m - major0) * majorStep;
    // Step n is the end point, which is not drawn. For a zero-length line n is 0 and every step is
    // skipped here, before the division by 2 * n.
    if (i < 0 || i >= n) continue;
    // Adding n before dividing by 2 * n rounds half up: i = 1, a delta of 2 and n = 4 give (4 + 4)
    // / 8 = 1.
    const Wide offset = (Wide{2} * i * std::llabs(minorDelta) + n) / (Wide{2} * n);
    // The distance from the start is what gets rounded, so a tie falls in the direction of travel.
    // In ShallowRoundsHalfUp the offset at x = 1 is exactly 1.5, giving y = 2; ShallowBackwards
    // starts from y = 3 and gives y = 1 there.
    const long long minor = minor0 + (minorDelta >= 0 ? 1 : -1) * static_cast<long long>(offset);
    const long long x = alongX ? m : minor;
    const long long y = alongX ? minor : m;
    if (x >= 0 && x < width && y >= 0 && y < height) rows[size_t(y) * (width + 1) + x] = '#';
  }
  return rows;
}

class FarLine : public testing::TestWithParam<FarLineCase> {};

TEST_P(FarLine, KeepsTheRuleAcrossTheWhole32BitRange) {
  const FarLineCase& c = GetParam();
  Canvas canvas(6, 4);
  const POINT line[] = {c.a, c.b};
  ASSERT_TRUE(Polyline(canvas.dc, line, 2));
  const std::string expected = RulePicture(c.a, c.b, 6, 4);
  // Without this, a case that missed the canvas would compare two blank pictures and pass.
  ASSERT_NE(expected.find('#'), std::string::npos) << "the case crosses the canvas";
  EXPECT_EQ(canvas.Picture(), expected);
}

constexpr LONG kMin = INT32_MIN;
constexpr LONG kMax = INT32_MAX;

// The half-up rounding steps from 1 to 2 between x = 0 and x = 1 in the
// shallow cases: i * 3 / n crosses 1.5 there, n close to 2^32.
INSTANTIATE_TEST_SUITE_P(
    Lines, FarLine,
    testing::Values(FarLineCase{"WholeDiagonal", {kMin, kMin}, {kMax, kMax}},
                    FarLineCase{"WholeDiagonalBackwards", {kMax, kMax}, {kMin, kMin}},
                    FarLineCase{"ShallowRoundsHalfUp", {kMin + 3, 0}, {kMax, 3}},
                    FarLineCase{"ShallowBackwards", {kMax, 3}, {kMin + 3, 0}},
                    FarLineCase{"SteepAcrossTheWholeHeight", {1, kMin}, {4, kMax}},
                    FarLineCase{"FarSlope", {kMin, kMin / 2}, {kMax, kMax / 2 + 2}}),
    CaseName<FarLineCase>);

TEST(LineRule, NullPenDrawsNothingAndWhitePenDrawsWhite) {
  Canvas canvas(4, 1, kRed);
  const POINT line[] = {{0, 0}, {4, 0}};
  HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  Polyline(canvas.dc, line, 2);
  EXPECT_EQ(canvas.Picture(), "rrrr\n");
  SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
  Polyline(canvas.dc, line, 2);
  EXPECT_EQ(canvas.Picture(), "....\n");
  SelectObject(canvas.dc, old);
  EXPECT_FALSE(Polyline(canvas.dc, line, 1));
}

// '#' the pen's rim, 'g' the brush's inside, 'r' untouched.
std::string EllipsePicture(int w, int h, int stockPen = BLACK_PEN) {
  Canvas canvas(w, h, kRed);
  HBRUSH brush = CreateSolidBrush(kGreen);
  HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
  HGDIOBJ oldPen = SelectObject(canvas.dc, GetStockObject(stockPen));
  Ellipse(canvas.dc, 0, 0, w, h);
  // The brush has to be out of the DC before it is deleted, so the old objects go back first.
  SelectObject(canvas.dc, oldPen);
  SelectObject(canvas.dc, oldBrush);
  DeleteObject(brush);
  return canvas.Picture();
}

// With NULL_PEN the brush takes the rim's pixels too, so the 4 x 4 shape keeps its outline. At 6 x
// 2 the rim leaves no room for an inside.
TEST(EllipseRule, SmallEllipsesPixelByPixel) {
  EXPECT_EQ(EllipsePicture(5, 5), Rows({"r###r", "#ggg#", "#ggg#", "#ggg#", "r###r"}));
  EXPECT_EQ(EllipsePicture(4, 4), Rows({"r##r", "#gg#", "#gg#", "r##r"}));
  EXPECT_EQ(EllipsePicture(6, 2), Rows({"######", "######"}));
  EXPECT_EQ(EllipsePicture(3, 3), Rows({"###", "#g#", "###"}));
  EXPECT_EQ(EllipsePicture(1, 1), Rows({"#"}));
  EXPECT_EQ(EllipsePicture(4, 4, NULL_PEN), Rows({"rggr", "gggg", "gggg", "rggr"}));
}

TEST(EllipseRule, LabelSizesAreSymmetricTouchEverySideAndHaveAOnePixelRim) {
  for (int d : {25, 30, 35}) {
    SCOPED_TRACE(d);
    const std::string picture = EllipsePicture(d, d);
    auto at = [&](int x, int y) { return picture[static_cast<size_t>(y) * (d + 1) + x]; };
    for (int y = 0; y < d; ++y)
      for (int x = 0; x < d; ++x) {
        ASSERT_EQ(at(x, y), at(d - 1 - x, y)) << x << "," << y;
        ASSERT_EQ(at(x, y), at(x, d - 1 - y)) << x << "," << y;
        // Holds only because the box is square: a circle can also be mirrored on its diagonal.
        ASSERT_EQ(at(x, y), at(y, x)) << x << "," << y;
        // The inside never meets the outside: a rim lies between them.
        if (at(x, y) == 'g') {
          for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            ASSERT_NE(at(nx, ny), 'r') << x << "," << y;
        }
        // Every rim pixel has the outside as a neighbour (one pixel wide).
        if (at(x, y) == '#') {
          // Pixels on the border count as touching the outside, which also stops the loop below
          // from looking up neighbours beyond the picture.
          bool outside = x == 0 || y == 0 || x == d - 1 || y == d - 1;
          for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            outside = outside || at(nx, ny) == 'r';
          ASSERT_TRUE(outside) << x << "," << y;
        }
      }
    // The rim touches all four sides of the rectangle, in the middle.
    EXPECT_EQ(at(d / 2, 0), '#');
    EXPECT_EQ(at(0, d / 2), '#');
    EXPECT_EQ(at(d - 1, d / 2), '#');
    EXPECT_EQ(at(d / 2, d - 1), '#');
    EXPECT_EQ(at(0, 0), 'r');
    EXPECT_EQ(at(d / 2, d / 2), 'g');
  }
}

TEST(EllipseRule, HollowBrushKeepsTheInsideAndDegenerateRectanglesDrawNothing) {
  Canvas canvas(5, 5, kRed);
  HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
  Ellipse(canvas.dc, 0, 0, 5, 5);
  EXPECT_EQ(canvas.Picture(), Rows({"r###r", "#rrr#", "#rrr#", "#rrr#", "r###r"}));
  SelectObject(canvas.dc, old);
  Canvas empty(3, 3, kRed);
  // One box has no width, the other no height; neither may leave even a rim.
  Ellipse(empty.dc, 1, 1, 1, 3);
  Ellipse(empty.dc, 0, 2, 3, 2);
  EXPECT_EQ(empty.Picture(), Rows({"rrr", "rrr", "rrr"}));
  // Swapped corners describe the same rectangle.
  Ellipse(empty.dc, 3, 3, 0, 0);
  // No brush was selected into this canvas, so the DC's stock white brush fills the middle.
  EXPECT_EQ(empty.Picture(), Rows({"###", "#.#", "###"}));
}

TEST(FillRectRule, RightAndBottomAreExclusive) {
  Canvas canvas(5, 4, kRed);
  RECT r{1, 1, 4, 3};
  EXPECT_TRUE(FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(canvas.Picture(), Rows({"rrrrr", "r###r", "r###r", "rrrrr"}));
  // Unlike Ellipse, FillRect does not swap corners: with right before left it fills nothing. The
  // picture below checks this and the null brush together.
  RECT backwards{4, 3, 1, 1};
  FillRect(canvas.dc, &backwards, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(canvas.Picture(), Rows({"rrrrr", "r###r", "r###r", "rrrrr"}));
}

// A 3 x 3 source: r g b / g b r / b r g.
void PaintPattern(HDC dc) {
  constexpr COLORREF colors[] = {kRed, kGreen, kBlue};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(dc, x, y, colors[(x + y) % 3]);
}

TEST(BitBltRule, CopiesOnlyWhatExistsOfTheSource) {
  Canvas source(3, 3);
  PaintPattern(source.dc);
  Canvas dest(5, 5);
  // Asked for 5 x 5 from (-1, -1): only the source's own 3 x 3 arrives.
  ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 5, 5, source.dc, -1, -1, SRCCOPY));
  EXPECT_EQ(dest.Picture(), Rows({".....", ".rgb.", ".gbr.", ".brg.", "....."}));
  Canvas corner(3, 3);
  // Of the 3 x 3 asked for, only source pixel (2, 2) exists; its colour index is (2 + 2) % 3 = 1,
  // green.
  BitBlt(corner.dc, 1, 1, 3, 3, source.dc, 2, 2, SRCCOPY);
  EXPECT_EQ(corner.Picture(), Rows({"...", ".g.", "..."}));
  EXPECT_FALSE(BitBlt(corner.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(corner.dc, 0, 0, 1, 1, source.dc, 0, 0, 0x00EE0086));
}

TEST(BitBltRule, OverlappingCopiesWithinOneBitmapKeepTheSource) {
  // A copy without a buffer has to go from the bottom row up when dy is 1 and from the top row
  // down when it is -1, or it reads rows it has already overwritten.
  for (auto [dx, dy] : {std::pair{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
    Canvas canvas(5, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) SetPixel(canvas.dc, x, y, RGB(BYTE(x), BYTE(y), 7));
    BitBlt(canvas.dc, 1 + dx, 1 + dy, 3, 3, canvas.dc, 1, 1, SRCCOPY);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        ASSERT_EQ(GetPixel(canvas.dc, 1 + dx + x, 1 + dy + y), RGB(BYTE(1 + x), BYTE(1 + y), 7))
            << dx << "," << dy;
  }
}

TEST(BitBltRule, CopiesBetweenASurfaceDcAndAMemoryDc) {
  std::vector<uint32_t> pixels(8 * 4, 0xFFFFFF);
  // The surface has 6 x 4 pixels in rows of 8, so a pixel's index is y * 8 + x; the DC's origin
  // (1, 1) is added to its coordinates.
  Surface window{6, 4, 8, pixels.data()};
  HDC windowDc = CreateSurfaceDC(&window, RECT{0, 0, 6, 4}, POINT{1, 1});
  SetPixel(windowDc, 2, 1, kBlue);  // surface pixel (3, 2)
  // Surface pixels keep blue in the low byte, where a COLORREF keeps red.
  EXPECT_EQ(pixels[2 * 8 + 3], 0x0000FFu);
  Canvas saved(2, 2);
  BitBlt(saved.dc, 0, 0, 2, 2, windowDc, 1, 1, SRCCOPY);
  EXPECT_EQ(saved.Picture(), Rows({".b", ".."}));
  RECT all{0, 0, 2, 2};
  FillRect(saved.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Covers surface pixels (1, 1) to (2, 2), right beside the blue one at (3, 2), which has to
  // survive.
  BitBlt(windowDc, 0, 0, 2, 2, saved.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(pixels[1 * 8 + 1], 0u);
  EXPECT_EQ(pixels[2 * 8 + 2], 0u);
  EXPECT_EQ(pixels[2 * 8 + 3], 0x0000FFu);
  // The changed box is in surface coordinates with an exclusive bottom: the last row touched is 2.
  EXPECT_EQ(window.changed.left, 1);
  EXPECT_EQ(window.changed.bottom, 3);
  DeleteSurfaceDC(windowDc);
}

}  // namespace
