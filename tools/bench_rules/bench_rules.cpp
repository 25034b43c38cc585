// Speed of the rules on the records alone, with drawing, sounds and pauses
// as no-ops: the group fill, the move test, the collapse of each style and
// whole random games.
#include <benchmark/benchmark.h>

#include <cstring>

#include "rules/collapse.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "tools/rules_null_ops/null_operations.h"
#include "tools/rules_null_ops/random_play.h"

namespace {

void SetFullBoard() {
  game.columns = kBoardEdge;
  game.rows = kBoardEdge;
  game.cellSize = kCellSize;
  game.colorCount = kColorCount;
}

void FillCell(int c, int r, int32_t color) {
  CellAt(c, r).color = color;
  CellAt(c, r).occupied = color == kNoColor ? 0 : 1;
  CellAt(c, r).selected = 0;
}

void BM_SelectGroupOneColour16x16(benchmark::State& state) {
  SetFullBoard();
  for (int c = 0; c < kBoardEdge; ++c) {
    for (int r = 0; r < kBoardEdge; ++r) FillCell(c, r, 0);
  }
  for (auto _ : state) {
    ClearSelection();
    SelectGroup(0, 0);
    benchmark::DoNotOptimize(selection.count);
  }
  state.SetItemsProcessed(state.iterations() * kCellCount);
}
BENCHMARK(BM_SelectGroupOneColour16x16);

void BM_HasMovesNoMove16x16(benchmark::State& state) {
  SetFullBoard();
  // Neighbours differ by 1 across and by 2 down, modulo 5: never equal.
  for (int c = 0; c < kBoardEdge; ++c) {
    for (int r = 0; r < kBoardEdge; ++r) FillCell(c, r, (c + 2 * r) % kColorCount);
  }
  for (auto _ : state) benchmark::DoNotOptimize(HasMoves());
  state.SetItemsProcessed(state.iterations() * kCellCount);
}
BENCHMARK(BM_HasMovesNoMove16x16);

// A heavy collapse: the left 12 columns hang from the top as a staircase,
// column c holding 16 - c bubbles with nothing under them, and the right 4
// columns are empty. Every bubble falls, every column travels 4 places, the
// rows slide and, in the feeding styles, 4 columns flow in.
Board heavyBoard;

void PrepareHeavyBoard() {
  SetFullBoard();
  for (int c = 0; c < kBoardEdge; ++c) {
    for (int r = 0; r < kBoardEdge; ++r) {
      const bool bubble = c < 12 && r < kBoardEdge - c;
      FillCell(c, r, bubble ? (c + r) % kColorCount : kNoColor);
    }
  }
  std::memcpy(&heavyBoard, &board, sizeof board);
}

void BM_CollapseHeavy(benchmark::State& state) {
  StartRandomGame(static_cast<GameStyle>(state.range(0)), 7);  // a prepared queue
  PrepareHeavyBoard();
  int64_t moves = 0;
  for (auto _ : state) {
    std::memcpy(&board, &heavyBoard, sizeof board);
    game.inflowPosition = 0;
    const int64_t before = nullOperations.cellsDrawn;
    CollapseBoard();
    moves += nullOperations.cellsDrawn - before;
  }
  state.counters["cells drawn"] =
      benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CollapseHeavy)->DenseRange(0, 3)->ArgName("style");

void BM_WholeRandomGame(benchmark::State& state) {
  const auto style = static_cast<GameStyle>(state.range(0));
  RandomPlayer player{2463534242u};
  int32_t seed = 1;
  int64_t bursts = 0;
  for (auto _ : state) bursts += PlayRandomGame(style, seed++, player);
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bursts/game"] =
      benchmark::Counter(static_cast<double>(bursts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeRandomGame)->DenseRange(0, 3)->ArgName("style");

}  // namespace

BENCHMARK_MAIN();
