// bench_present: what showing the screen costs. Through SDL2 (needs an X
// display, e.g. Xvfb): a whole frame at scale 2, and one 20 x 20 cell. On
// the headless backend: drawing a cell and composing and presenting it,
// alone and inside a repaint of the whole window.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/windows.h"
#include "platform/wm/window_manager.h"
#include "resources/program_identity.h"

namespace {

std::array<uint32_t, size_t{kScreenWidth} * kScreenHeight> pattern{};

// A screen whose rows are read from a pattern, as cheap as rows come.
ScreenRows PatternScreen() {
  for (size_t i = 0; i < pattern.size(); ++i)
    pattern[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  return ScreenRows{kScreenWidth, kScreenHeight, [](int y, int left, int) -> const uint32_t* {
                      return pattern.data() + static_cast<size_t>(y) * kScreenWidth +
                             static_cast<size_t>(left);
                    }};
}

bool OpenSdl(benchmark::State& state) {
  static bool opened = false;
  if (!opened) {
    UseIdentity(&GameIdentity());
    setenv("VEDEDUDA_SCALE", "2", 1);
    opened = std::getenv("DISPLAY") && SdlBackend().open(kScreenWidth, kScreenHeight);
  }
  if (!opened) state.SkipWithError("no X display");
  return opened;
}

void BM_SdlPresentWholeFrameScale2(benchmark::State& state) {
  if (!OpenSdl(state)) return;
  const ScreenRows screen = PatternScreen();
  const RECT whole{0, 0, kScreenWidth, kScreenHeight};
  for (auto _ : state) SdlBackend().present(screen, std::span<const RECT>(&whole, 1));
}
BENCHMARK(BM_SdlPresentWholeFrameScale2);

void BM_SdlPresentOneCell(benchmark::State& state) {
  if (!OpenSdl(state)) return;
  const ScreenRows screen = PatternScreen();
  const RECT cell{100, 100, 120, 120};
  for (auto _ : state) SdlBackend().present(screen, std::span<const RECT>(&cell, 1));
}
BENCHMARK(BM_SdlPresentOneCell);

// A look at the queue that finds nothing: what each wake pays before it
// can tell that only the clock woke it.
void BM_SdlWaitEventNothingReady(benchmark::State& state) {
  if (!OpenSdl(state)) return;
  BackendEvent event;
  while (SdlBackend().waitEvent(&event, 0)) {
  }
  for (auto _ : state) benchmark::DoNotOptimize(SdlBackend().waitEvent(&event, 0));
}
BENCHMARK(BM_SdlWaitEventNothingReady);

LRESULT PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// The main window's area on the headless backend, presented once.
HWND OpenHeadlessWindow() {
  StartHeadless();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = u"BenchPresent";
  RegisterClassW(&windowClass);
  HWND w = CreateWindowExW(0, u"BenchPresent", u"Bench", WS_VISIBLE, 0, 0, 240, 268, nullptr,
                           nullptr, nullptr, nullptr);
  PresentScreen();
  return w;
}

// Draws on the window and presents, each time: with `whole`, the whole
// window is filled white first, as a paint of the board does, and only the
// cell differs from the picture presented before.
void DrawAndPresentOneCell(benchmark::State& state, bool whole) {
  HWND w = OpenHeadlessWindow();
  HBRUSH brushes[2] = {CreateSolidBrush(RGB(255, 0, 0)), CreateSolidBrush(RGB(0, 0, 255))};
  const RECT all{0, 0, 240, 268};
  const RECT cell{100, 100, 120, 120};
  int n = 0;
  for (auto _ : state) {
    HDC dc = GetDC(w);
    if (whole) FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &cell, brushes[n++ & 1]);
    ReleaseDC(w, dc);
    PresentScreen();
  }
  DeleteObject(brushes[0]);
  DeleteObject(brushes[1]);
  DestroyWindow(w);
}

void BM_HeadlessDrawComposePresentOneCell(benchmark::State& state) {
  DrawAndPresentOneCell(state, false);
}
BENCHMARK(BM_HeadlessDrawComposePresentOneCell);

void BM_HeadlessRepaintWindowOneCellChanged(benchmark::State& state) {
  DrawAndPresentOneCell(state, true);
}
BENCHMARK(BM_HeadlessRepaintWindowOneCellChanged);

}  // namespace

BENCHMARK_MAIN();
