// The test script over the headless backend: steps are laid out kStep
// apart from the start of the run.
#include "tests/platform_ui/script.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace script {
namespace {

DWORD scriptTime = 0;  // when the next appended step happens

ScriptStep Step(ScriptStep::What what, int x = 0, int y = 0, UINT key = 0) {
  return ScriptStep(0, what, x, y, key);
}

void Append(ScriptStep step) {
  scriptTime += kStep;
  step.time = scriptTime;
  HeadlessScript({step});
}

}  // namespace

void Reset() {
  StartHeadless();
  scriptTime = 0;
}

void Tap(int x, int y) { Append(Step(ScriptStep::What::Tap, x, y)); }
void Key(UINT key) { Append(Step(ScriptStep::What::Key, 0, 0, key)); }
void KeyWith(UINT modifier, UINT key) {
  Append(Step(ScriptStep::What::KeyDown, 0, 0, modifier));
  Key(key);
  Append(Step(ScriptStep::What::KeyUp, 0, 0, modifier));
}
void Wait(DWORD milliseconds) { scriptTime += milliseconds; }
void Then(std::function<void()> check) {
  ScriptStep step = Step(ScriptStep::What::Checkpoint);
  step.check = std::move(check);
  Append(step);
}

// The tap is laid down when the step is reached, so it goes where the point is then.
void TapWhere(std::function<POINT()> point) {
  Then([point] {
    const POINT p = point();
    ScriptStep tap = Step(ScriptStep::What::Tap, p.x, p.y);
    tap.time = HeadlessNow() + 1;
    HeadlessScript({tap});
  });
}

void TapWindow(std::function<HWND()> window) {
  TapWhere([window] {
    RECT r{};
    GetWindowRect(window(), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  });
}

COLORREF ScreenPixel(int x, int y) { return ColorFromPixel(HeadlessPixel(x, y)); }
bool SaveScreen(const std::string& path) { return HeadlessWritePng(path); }

}  // namespace script
