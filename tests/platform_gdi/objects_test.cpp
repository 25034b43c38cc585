// Objects and device contexts: selection, deletion while selected, stock
// objects, refused sizes and the device's capabilities.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/objects.h"
#include "platform/surface.h"
#include "tests/support/canvas.h"

namespace {

// Exercises the life of drawing objects through their handles: creating them, selecting them into
// a DC, deleting them and using them afterwards. SelectObject hands back the object it replaces,
// and most tests keep that value to put the DC back before deleting their own object. Other tests
// break that order on purpose, to show that an object deleted while selected lives on until its DC
// lets go of it. Some also look beneath the handles, at the pixel store, the rows already filled
// and whether a handle is still live.
TEST(Objects, SelectObjectReturnsThePreviousObjectOfEachKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(kRed);
  LOGFONTW description{};
  description.lfHeight = -10;
  HFONT font = CreateFontIndirectW(&description);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);

  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), brush);
  // Pens, brushes and fonts occupy separate places in the DC: the pen comes back as the default
  // black one although brushes were exchanged just before.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
  HGDIOBJ defaultBitmap = SelectObject(dc, bitmap);
  ASSERT_NE(defaultBitmap, nullptr);
  EXPECT_EQ(BitmapSize(defaultBitmap).cx, 1);  // a new memory DC holds a 1 x 1 bitmap
  // The default bitmap goes back in so that the test's own bitmap is free when it is deleted
  // below.
  EXPECT_EQ(SelectObject(dc, defaultBitmap), bitmap);
  // Selecting null is refused with null.
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);

  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(Objects, ANewBitmapIsWhiteAndDrawsWhereItIsSelected) {
  Canvas canvas(4, 3, kWhite);
  EXPECT_EQ(BitmapSize(canvas.bitmap).cx, 4);
  EXPECT_EQ(BitmapSize(canvas.bitmap).cy, 3);
  HBITMAP fresh = CreateCompatibleBitmap(canvas.dc, 2, 2);
  HGDIOBJ old = SelectObject(canvas.dc, fresh);
  EXPECT_EQ(canvas.Picture(), "..??\n..??\n????\n");  // outside the 2 x 2 bitmap: CLR_INVALID
  SelectObject(canvas.dc, old);
  DeleteObject(fresh);
}

// The BackBuffer's case: a large bitmap of which only the top-left corner
// is ever drawn on. Its white is written row by row as drawing and reading
// reach each row, so the rest of its pages are never touched.
TEST(Objects, ANewBitmapWritesItsWhiteOnlyDownToTheRowsThatAreUsed) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP big = CreateCompatibleBitmap(dc, 320, 320);
  HGDIOBJ old = SelectObject(dc, big);
  // A reference into the live bitmap, so the counts below follow each drawing call. It must not be
  // used once the bitmap is deleted.
  const Surface& surface = LiveObject(big)->surface;
  // Creation alone fills no rows.
  EXPECT_EQ(surface.readyRows, 0);
  Canvas source(30, 20, kRed);
  BitBlt(dc, 0, 0, 30, 20, source.dc, 0, 0, SRCCOPY);
  // The copy covers rows 0 to 19, so exactly 20 rows are ready and the 300 below remain unwritten.
  EXPECT_EQ(surface.readyRows, 20);
  EXPECT_EQ(GetPixel(dc, 29, 19), kRed);
  EXPECT_EQ(GetPixel(dc, 30, 19), kWhite) << "right of the copy, in a row it wrote";
  EXPECT_EQ(GetPixel(dc, 0, 24), kWhite) << "read below: the fill is written first";
  // Reading row 24 brings the ready rows to 24 + 1 = 25, not to the full height.
  EXPECT_EQ(surface.readyRows, 25);
  EXPECT_EQ(GetPixel(dc, 319, 319), kWhite);
  EXPECT_EQ(surface.readyRows, 320);
  // Once the last row has been reached, no fill is left to do.
  EXPECT_FALSE(surface.pending);
  SelectObject(dc, old);
  DeleteObject(big);
  DeleteDC(dc);
}

// Pictures and windows up to a screen's size take blocks of a static
// store, given back on deletion; larger ones come from the heap.
TEST(Objects, BitmapsUpToAScreenTakeABlockOfTheStoreAndGiveItBack) {
  // Later counts are compared with this one, because blocks may already be in use when the test
  // starts.
  const int before = PixelBlocksTaken();
  HBITMAP small = CreateCompatibleBitmap(nullptr, 240, 294);
  HBITMAP large = CreateCompatibleBitmap(nullptr, 320, 320);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  // Only the 240 x 294 bitmap takes a block; the 320 x 320 one is too large for the store.
  EXPECT_EQ(PixelBlocksTaken(), before + 1);
  DeleteObject(small);
  DeleteObject(large);
  EXPECT_EQ(PixelBlocksTaken(), before);
  // With the store used up, bitmaps still come, from the heap.
  std::vector<HBITMAP> many;
  // Four more than the store has, so at least four must come from the heap even if no block was
  // taken before.
  for (int i = 0; i < kPixelBlocks + 4; ++i)
    many.push_back(CreateCompatibleBitmap(nullptr, 20, 20));
  for (HBITMAP b : many) EXPECT_NE(b, nullptr);
  EXPECT_EQ(PixelBlocksTaken(), kPixelBlocks);
  for (HBITMAP b : many) DeleteObject(b);
  EXPECT_EQ(PixelBlocksTaken(), before);
}

TEST(Objects, AbsurdBitmapSizesAreRefused) {
  // Covers zero, negative and overlong sides. The last case has sides far below 100000, but at
  // four bytes a pixel it would need 1 GiB.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {100000, 1}, {1, 100000}, {16384, 16384}})
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, w, h), nullptr) << w << " x " << h;
}

TEST(Objects, ABitmapDeletedWhileSelectedLivesUntilItIsDeselected) {
  Canvas canvas(2, 2);
  HBITMAP inner = CreateCompatibleBitmap(canvas.dc, 2, 2);
  HGDIOBJ old = SelectObject(canvas.dc, inner);
  // Reports success at once, though the bitmap is only released when the DC lets go of it.
  EXPECT_TRUE(DeleteObject(inner));
  // Still the DC's surface: drawing on it is safe.
  RECT all{0, 0, 2, 2};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), kBlack);
  // The handle is dead for everybody else.
  Canvas other(1, 1);
  EXPECT_EQ(SelectObject(other.dc, inner), nullptr);
  EXPECT_FALSE(DeleteObject(inner));
  // The deleted bitmap is still returned as the previous object. This deselection is what ends its
  // life, so from here on LiveObject no longer finds it.
  EXPECT_EQ(SelectObject(canvas.dc, old), inner);
  EXPECT_EQ(LiveObject(inner), nullptr);
  EXPECT_FALSE(DeleteObject(inner));  // never freed twice
  EXPECT_EQ(SelectObject(canvas.dc, inner), nullptr);
}

TEST(Objects, DeletingADcFreesTheObjectsDeletedWhileItHeldThem) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HBRUSH brush = CreateSolidBrush(kBlue);
  SelectObject(dc, bitmap);
  SelectObject(dc, brush);
  // Both objects are still selected, so these calls only mark them; DeleteDC below has to finish
  // the job without a deselection first.
  DeleteObject(bitmap);
  DeleteObject(brush);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_EQ(LiveObject(bitmap), nullptr);
  EXPECT_EQ(LiveObject(brush), nullptr);
  // The DC's own handle is dead too: a second deletion fails and reading a pixel gives
  // CLR_INVALID.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST(Objects, StockObjectsSurviveDeletion) {
  for (int which :
       {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ object = GetStockObject(which);
    ASSERT_NE(object, nullptr) << which;
    // Deleting a stock object reports success but does nothing, and the same handle is handed out
    // afterwards.
    EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(GetStockObject(which), object);
  }
  Canvas canvas(2, 1, kRed);
  RECT all{0, 0, 2, 1};
  // Draws with a stock brush after the deletions above, to show that the object still works and
  // not merely that its handle is unchanged.
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(canvas.Picture(), "..\n");
  EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST(Objects, ABitmapSitsInOneDcAtATime) {
  Canvas first(2, 2);
  HDC second = CreateCompatibleDC(nullptr);
  // The bitmap is still selected in the first canvas's DC, so the second DC must refuse it.
  EXPECT_EQ(SelectObject(second, first.bitmap), nullptr);
  // A window's DC takes no bitmap at all.
  std::vector<uint32_t> pixels(4);
  Surface surface{2, 2, 2, pixels.data()};
  HDC window = CreateSurfaceDC(&surface, RECT{0, 0, 2, 2}, POINT{0, 0});
  HBITMAP loose = CreateCompatibleBitmap(nullptr, 2, 2);
  EXPECT_EQ(SelectObject(window, loose), nullptr);
  DeleteSurfaceDC(window);
  DeleteObject(loose);
  DeleteDC(second);
}

TEST(Objects, ForeignHandlesAreRefused) {
  // An address that was never handed out as a handle. Each call must recognise this and report
  // failure by its own convention: FALSE, null or 0.
  int notAnObject = 0;
  auto* fake = reinterpret_cast<HGDIOBJ>(&notAnObject);
  EXPECT_FALSE(DeleteObject(fake));
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(&notAnObject)));
  Canvas canvas(1, 1);
  EXPECT_EQ(SelectObject(canvas.dc, fake), nullptr);
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(FillRect(canvas.dc, &r, fake), 0);
  EXPECT_EQ(FillRect(canvas.dc, &r, GetStockObject(BLACK_PEN)), 0);  // not a brush
}

TEST(Objects, DeviceCapsAndDrawingModes) {
  Canvas canvas(1, 1);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, COLORRES), 24);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, BITSPIXEL), 32);
  SetDisplayColorResolution(4);
  // The setting belongs to the display, not to one DC, so it is read here with a null DC. It is
  // put back to 24 below so that later tests find the usual value.
  EXPECT_EQ(GetDeviceCaps(nullptr, COLORRES), 4);
  SetDisplayColorResolution(24);

  EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
  // An unknown mode returns 0 and changes nothing, as the next call shows by still returning
  // TRANSPARENT.
  EXPECT_EQ(SetBkMode(canvas.dc, 99), 0);
  EXPECT_EQ(SetBkMode(canvas.dc, OPAQUE), TRANSPARENT);
  // The setters return the previous value, so the first call on a new canvas reveals the defaults:
  // black text, and white background further down.
  EXPECT_EQ(SetTextColor(canvas.dc, kBlue), kBlack);
  EXPECT_EQ(SetTextColor(canvas.dc, kBlack), kBlue);
  EXPECT_EQ(SetBkColor(canvas.dc, kRed), kWhite);
  EXPECT_EQ(SetPixel(canvas.dc, 0, 0, kGreen), kGreen);
  // Column 1 lies outside the 1 x 1 bitmap. A pixel that cannot be set returns CLR_INVALID, not
  // the colour asked for.
  EXPECT_EQ(SetPixel(canvas.dc, 1, 0, kGreen), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc, -1, 0), CLR_INVALID);
}

}  // namespace
