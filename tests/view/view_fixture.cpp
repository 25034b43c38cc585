#include "view_fixture.h"

#include <cctype>
#include <cstring>

#include "rules/operations.h"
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

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> SheetBitmapFile(TestSheet sheet, int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLittle(out, 54 + imageBytes, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, 54, 4);
  PutLittle(out, 40, 4);
  PutLittle(out, static_cast<uint32_t>(width), 4);
  PutLittle(out, static_cast<uint32_t>(height), 4);
  PutLittle(out, 1, 2);
  PutLittle(out, 24, 2);
  PutLittle(out, 0, 4);
  PutLittle(out, imageBytes, 4);
  PutLittle(out, 2835, 4);
  PutLittle(out, 2835, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = SheetPixel(sheet, x, y);
      out.push_back(GetBValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetRValue(c));
    }
    for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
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

Canvas::Canvas(int w, int h) : width(w), height(h) {
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateCompatibleBitmap(dc, w, h);
  previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Canvas::~Canvas() {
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

void ViewTest::SetUp() {
  ResetViewState();
  UseTestResources();
  LoadBubbleSets();
}

void ViewTest::TearDown() { ReleaseViewSurfaces(); }
