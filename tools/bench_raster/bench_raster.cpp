// What the game draws most: a whole-screen copy, a board of cell copies,
// the score label's circle, and one line of text with the font made and
// deleted around it, as each header and label drawing does.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

namespace {

constexpr int kScreenWidth = 240, kScreenHeight = 294;

// A window surface with its DC, and a memory DC holding a sheet-sized bitmap.
struct Scene {
  // `surface` keeps a bare pointer into `pixels`, and the window DC is made from the address of
  // `surface`, so the vector must keep its size and the Scene must stay where it was built.
  Scene() : pixels(kScreenWidth * kScreenHeight, 0xFFFFFF) {
    surface = Surface{kScreenWidth, kScreenHeight, kScreenWidth, pixels.data()};
    window = CreateSurfaceDC(&surface, RECT{0, 0, kScreenWidth, kScreenHeight}, POINT{0, 0});
    memory = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(memory, kScreenWidth, kScreenHeight);
    previous = SelectObject(memory, bitmap);
    // Paints only the top left 100 x 74 pixels, five 20-pixel cells wide; x * 2 reaches 198 and y
    // * 3 reaches 219, so neither wraps in a BYTE.
    for (int y = 0; y < 74; ++y)
      for (int x = 0; x < 100; ++x) SetPixel(memory, x, y, RGB(BYTE(x * 2), BYTE(y * 3), 128));
  }
  // The bitmap is selected out before it is deleted, since GDI does not delete a bitmap a DC still
  // holds. The window DC goes here too, before the members it draws into are destroyed.
  ~Scene() {
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteSurfaceDC(window);
  }
  std::vector<uint32_t> pixels;
  Surface surface;
  HDC window, memory;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

void FullScreenBlit(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    BitBlt(scene.window, 0, 0, kScreenWidth, kScreenHeight, scene.memory, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  // Items are pixels here: 240 * 294 = 70560 a pass.
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(FullScreenBlit);

void BoardOfCellCopies(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // The source cell cycles through the five painted ones: column 3, row 4 gives 7 % 5 = 2, so it
    // copies from x = 40.
    for (int column = 0; column < 16; ++column)
      for (int row = 0; row < 16; ++row)
        BitBlt(scene.window, 2 + column * 20, 17 + row * 20, 20, 20, scene.memory,
               (column + row) % 5 * 20, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  // Items are BitBlt calls, 16 * 16 a pass, not pixels, so the rate does not compare with
  // FullScreenBlit's.
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BoardOfCellCopies);

void ScoreLabelEllipse(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Making and deleting the brush is part of the measured time.
    HBRUSH brush = CreateSolidBrush(RGB(175, 175, 255));
    HGDIOBJ old = SelectObject(scene.window, brush);
    Ellipse(scene.window, 40, 40, 75, 75);
    SelectObject(scene.window, old);
    DeleteObject(brush);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScoreLabelEllipse);

void TextLineWithItsFont(benchmark::State& state) {
  Scene scene;
  LOGFONTW description{};
  description.lfHeight = -12;
  description.lfWeight = FW_SEMIBOLD;
  constexpr char16_t kFace[] = u"Tahoma";
  // Copies the letters without the terminator; the zeroed description supplies it.
  for (int i = 0; kFace[i] != 0; ++i) description.lfFaceName[i] = kFace[i];
  SetBkMode(scene.window, TRANSPARENT);
  for (auto _ : state) {
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(scene.window, font);
    SIZE size{};
    GetTextExtentExPointW(scene.window, u"Continuous", 10, 0, nullptr, nullptr, &size);
    // Right-aligned by the width just measured: a text 60 pixels wide would start at x = 170 and
    // end at 230.
    ExtTextOutW(scene.window, 230 - size.cx, 0, 0, nullptr, u"Continuous", 10, nullptr);
    SelectObject(scene.window, old);
    DeleteObject(font);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextLineWithItsFont);

void ScoreBubbleText(benchmark::State& state) {
  Scene scene;
  LOGFONTW description{};
  description.lfHeight = -10;
  SetBkMode(scene.window, TRANSPARENT);
  for (auto _ : state) {
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(scene.window, font);
    // Set afresh each pass, because DrawTextW takes the rectangle by a writable pointer.
    RECT box{41, 40, 75, 75};
    // The length -1 means the text ends at its terminator, and DT_VCENTER takes effect only
    // together with DT_SINGLELINE.
    DrawTextW(scene.window, u"1056", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(scene.window, old);
    DeleteObject(font);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScoreBubbleText);

}  // namespace

BENCHMARK_MAIN();
