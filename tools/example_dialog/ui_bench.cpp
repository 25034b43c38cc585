// Figures of the shell's windows on the headless backend: a dialog of every
// kind of control made, painted and taken down; a menu opened and closed;
// a message box answered.
#include <benchmark/benchmark.h>
#include "platform/headless/headless.h"
#include "tools/example_dialog/example_content.h"

namespace {

HWND StartWindow() {
  StartHeadless();
  HeadlessSetIdleLimit(0);
  return example::CreateExampleWindow();
}

void Answer(DWORD key) {
  HeadlessScript({ScriptStep(HeadlessNow() + 10, ScriptStep::What::Key, 0, 0, key)});
}

void DialogOpenPaintClose(benchmark::State& state) {
  HWND window = StartWindow();
  for (auto _ : state) {
    Answer(VK_ESCAPE);
    benchmark::DoNotOptimize(example::RunExampleDialog(window));
  }
}
BENCHMARK(DialogOpenPaintClose);

void MessageBoxAnswered(benchmark::State& state) {
  HWND window = StartWindow();
  for (auto _ : state) {
    Answer(VK_RETURN);
    benchmark::DoNotOptimize(MessageBoxW(window, u"Do you really want to begin a new game?",
                                         u"New Game?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  }
}
BENCHMARK(MessageBoxAnswered);

}  // namespace

BENCHMARK_MAIN();
