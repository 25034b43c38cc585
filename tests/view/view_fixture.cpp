#include "view_fixture.h"

#include <cctype>
#include <cstring>

#include "rules/operations.h"
#include "tests/support/bmp_file.h"
#include "view/main_window.h"
#include "view/surfaces.h"

std::string TestName(const char* description) {
  std::string name = description;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

COLORREF SheetPixel(TestSheet sheet, int x, int y) {
  return RGB(static_cast<BYTE>(2 * x), static_cast<BYTE>(2 * y), sheet);
}

std::vector<uint8_t> SheetBitmapFile(TestSheet sheet, int width, int height) {
  return MakeBmp({.width = width, .height = height, .pixel = [sheet](int x, int y) {
                    const COLORREF c = SheetPixel(sheet, x, y);
                    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) |
                           GetBValue(c);
                  }});
}

void UseTestResources(bool withSplash) {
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
  SetModuleResources(std::span<const ResourceEntry>(table, withSplash ? 4 : 3));
}

void LoadBoard(std::initializer_list<const char*> rows, int x0, int y0) {
  for (Cell& cell : board.cells) cell = {kNoColor, 0, 0, 0, 0};
  game.rows = static_cast<int32_t>(rows.size());
  game.columns = static_cast<int32_t>(std::strlen(*rows.begin()));
  game.cellSize = kCellSize;
  selection = {};
  int r = 0;
  for (const char* line : rows) {
    for (int c = 0; c < game.columns; ++c) {
      Cell& cell = CellAt(c, r);
      cell.x = x0 + c * kCellSize;
      cell.y = y0 + r * kCellSize;
      const char mark = line[c];
      if (mark >= '0' && mark <= '4') cell.color = mark - '0';
      if (mark >= 'A' && mark <= 'E') {
        cell.color = mark - 'A';
        cell.selected = 1;
        ++selection.count;
        selection.active = 1;
      }
      cell.occupied = cell.color == kNoColor ? 0 : 1;
    }
    ++r;
  }
  selection.value = selection.count * (selection.count - 1);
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
  IntroRunning = 0;
  SplashShowing = 0;
  ColorDepth = 24;
}

void ViewTest::SetUp() {
  ResetViewState();
  UseTestResources();
  LoadBubbleSets();
}

void ViewTest::TearDown() { ReleaseViewSurfaces(); }
