// The cost of a full repaint of the largest board and of one pulse tick.
#include <benchmark/benchmark.h>

#include "platform/windows.h"
#include "resources/program_resources.h"
#include "rules/bubble_set.h"
#include "rules/records.h"
#include "tests/support/view_harness.h"
#include "view/board_paint.h"
#include "view/main_window.h"
#include "view/pulse.h"

namespace {

// 16 x 16 cells of 20 pixels, every cell a bubble, a group marked, no header
// texts (the intro's paint), so the figure is the cells and the outline.
void FillLargestBoard() {
  game.columns = kBoardEdge;
  game.rows = kBoardEdge;
  game.cellSize = kCellSize;
  for (int c = 0; c < kBoardEdge; ++c) {
    for (int r = 0; r < kBoardEdge; ++r) {
      const int32_t color = (c + 2 * r) % kColorCount;
      CellAt(c, r) = {color, 2 + c * kCellSize, 18 + r * kCellSize, 1, c < 4 && r < 4 ? 1 : 0};
    }
  }
  selection = {1, 16, 240};
  cursor = {5, 5};
}

void BM_PaintBoardFull(benchmark::State& state) {
  FillLargestBoard();
  sharedWords.IntroRunning = state.range(0) ? 0 : 1;
  HDC canvas = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas, 340, 340);
  HGDIOBJ previous = SelectObject(canvas, bitmap);
  for (auto _ : state) PaintBoard(MainWindow, canvas);
  SelectObject(canvas, previous);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  sharedWords.IntroRunning = 0;
  state.SetLabel(state.range(0) ? "with header texts" : "cells and outline");
}
BENCHMARK(BM_PaintBoardFull)->Arg(0)->Arg(1);

void BM_PulseTick(benchmark::State& state) {
  FillLargestBoard();
  selection = {};
  for (Cell& cell : board.cells) cell.selected = 0;
  status.gameInProgress = 1;
  settings.pulseEnabled = 1;
  pulse = {kCellSize - 2, -1};
  PulseTick(MainWindow, kPulseTimerId);
  if (pulse.size != kCellSize - 4) {
    state.SkipWithError("the tick was refused: the main window is not the active one");
    return;
  }
  for (auto _ : state) PulseTick(MainWindow, kPulseTimerId);
}
BENCHMARK(BM_PulseTick);

}  // namespace

int main(int argc, char** argv) {
  SetModuleResources(ProgramResources());
  if (!OpenViewWindow()) return 1;
  ColorDepth = 24;
  settings.bubbleSet = BubbleSet::Colorful;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseViewWindow();
  return 0;
}
