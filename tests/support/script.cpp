// The test script over the headless backend: steps are laid out kStep
// apart from the start of the run; checkpoints count themselves.
#include "tests/support/script.h"

#include <gtest/gtest.h>

#include "platform/surface.h"
#include "platform/window.h"
#include "resources/program_identity.h"

namespace script {
namespace {

DWORD scriptTime = 0;  // when the last appended step happens
int laid = 0;
int ran = 0;

ScriptStep Step(ScriptStep::What what, int x = 0, int y = 0, UINT key = 0) {
  return ScriptStep(0, what, x, y, key);
}

void Append(ScriptStep step) {
  scriptTime += kStep;
  step.time = scriptTime;
  HeadlessScript({step});
}

// A checkpoint that counts itself when it runs.
ScriptStep Counted(DWORD time, std::function<void()> check) {
  ++laid;
  return CheckAt(time, [check = std::move(check)] {
    ++ran;
    check();
  });
}

}  // namespace

void Reset() {
  UseIdentity(&GameIdentity());  // the game's folders and settings
  StartHeadless();
  scriptTime = 0;
  laid = 0;
  ran = 0;
}

void StartAt(DWORD time) { scriptTime = time; }
DWORD Time() { return scriptTime; }
void Tap(int x, int y) { Append(Step(ScriptStep::What::Tap, x, y)); }
void Key(UINT key) { Append(Step(ScriptStep::What::Key, 0, 0, key)); }
void KeyWith(UINT modifier, UINT key) {
  Append(Step(ScriptStep::What::KeyDown, 0, 0, modifier));
  Key(key);
  Append(Step(ScriptStep::What::KeyUp, 0, 0, modifier));
}
void Event(ScriptStep::What what) { Append(Step(what)); }
void Wait(DWORD milliseconds) { scriptTime += milliseconds; }
void Then(std::function<void()> check) { Append(Counted(0, std::move(check))); }
void At(DWORD time, std::function<void()> check) {
  HeadlessScript({Counted(time, std::move(check))});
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

int CheckpointsMissed() { return laid - ran; }

void ExpectEveryCheckpointRan() {
  EXPECT_EQ(CheckpointsMissed(), 0) << "checkpoints that the run never reached";
}

COLORREF ScreenPixel(int x, int y) { return ColorFromPixel(HeadlessPixel(x, y)); }
bool SaveScreen(const std::string& path) { return HeadlessWritePng(path); }

}  // namespace script
