/*
 * Gives each view test a known start: bitmaps computed from pixel coordinates, a board parsed from
 * text, and records back at their defaults. SetUp resets the records, registers the bitmaps and
 * then loads the bubble sets; TearDown releases the surfaces. The records are globals shared with
 * the view code, so a test's changes to them last until the next reset.
 */
#include "view_fixture.h"

#include "rules/board_text.h"
#include "rules/operations.h"
#include "tests/support/bmp_file.h"
#include "view/main_window.h"
#include "view/surfaces.h"

COLORREF SheetPixel(TestSheet sheet, int x, int y) {
  // The casts wrap past 127: on the 172-wide splash, x = 171 gives 342 - 256 = 86, the same red as
  // x = 43.
  return RGB(static_cast<BYTE>(2 * x), static_cast<BYTE>(2 * y), sheet);
}

std::vector<uint8_t> SheetBitmapFile(TestSheet sheet, int width, int height) {
  return MakeBmp({.width = width, .height = height, .pixel = [sheet](int x, int y) {
                    const COLORREF c = SheetPixel(sheet, x, y);
                    // Packs red into the high byte, whereas a COLORREF holds it in the low one.
                    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) |
                           GetBValue(c);
                  }});
}

void UseTestResources(bool withSplash) {
  // Static because the resource table keeps bare pointers into these vectors.
  static const std::vector<uint8_t> color = SheetBitmapFile(kColorSheet, 100, 74);
  static const std::vector<uint8_t> gray = SheetBitmapFile(kGraySheet, 100, 74);
  static const std::vector<uint8_t> pulseSheet = SheetBitmapFile(kPulseSheetId, 60, 100);
  static const std::vector<uint8_t> splash = SheetBitmapFile(kCustomSheet, 172, 56);
  static const ResourceEntry table[] = {
      {RT_BITMAP, u"BUBBLESET_COLOR", color.data(), color.size()},
      {RT_BITMAP, u"BUBBLESET_GRAY", gray.data(), gray.size()},
      {RT_BITMAP, u"BUBBLEPULSESET_COLOR", pulseSheet.data(), pulseSheet.size()},
      {RT_BITMAP, u"SPLASH", splash.data(), splash.size()},
  };
  // The splash must stay last, since a span of three entries is what leaves it out.
  SetModuleResources(std::span<const ResourceEntry>(table, withSplash ? 4 : 3));
}

void LoadBoard(std::initializer_list<const char*> rows, int x0, int y0) {
  std::string text;
  for (const char* row : rows) text.append(row).push_back('\n');
  board = {};
  // A failed assertion returns from this function only; the calling test runs on.
  ASSERT_TRUE(ParseBoard(text)) << "not a board:\n" << text;
  game.cellSize = kCellSize;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      CellAt(c, r).x = x0 + c * kCellSize;
      CellAt(c, r).y = y0 + r * kCellSize;
    }
  }
}

void ResetViewState() {
  playedCues.clear();
  game = {};
  game.cellSize = kCellSize;
  status = {};
  settings = {};
  settings.playSounds = 1;
  settings.burstAnimation = 1;
  selection = {};
  cursor = {15, 15};
  pulse = {kCellSize - 2, -1};
  sharedWords.IntroRunning = 0;
  sharedWords.SplashShowing = 0;
  ColorDepth = 24;
}

void ViewTest::SetUp() {
  ResetViewState();
  UseTestResources();
  LoadBubbleSets();
}

void ViewTest::TearDown() { ReleaseViewSurfaces(); }
