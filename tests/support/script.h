// The script of a test on the headless backend, the one builder every test
// lays its input with: taps and keys one step after another while the code
// under test waits for input, and checkpoints that run when the virtual
// clock reaches them (the screen presented). When the script is played out
// the run ends with WM_QUIT, so no test can hang. Every checkpoint laid
// must run: a test ends with ExpectEveryCheckpointRan, and one that was
// laid after the run had ended fails there.
#pragma once
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "platform/wintypes.h"

namespace script {

constexpr DWORD kStep = 20;  // milliseconds between scripted events

// Starts afresh: the headless backend started, the clock at 0, no steps,
// no checkpoints laid.
void Reset();
// The next step comes kStep after `time`; the time of the last step laid.
void StartAt(DWORD time);
DWORD Time();
void Tap(int x, int y);                 // on the logical screen: down, then up
void Key(UINT key);                     // down, then up
void KeyWith(UINT modifier, UINT key);  // the key pressed while the modifier is held
void Event(ScriptStep::What what);      // a step without a point or a key
void Wait(DWORD milliseconds);
void Then(std::function<void()> check);
// A checkpoint at a time of its own on the virtual clock, for checks that
// follow the program's own timing rather than the script's steps.
void At(DWORD time, std::function<void()> check);
// Taps whose point is found when the step is reached: a screen point, or
// the middle of a window where it is then.
void TapWhere(std::function<POINT()> point);
void TapWindow(std::function<HWND()> window);

// Checkpoints laid since Reset that have not run.
int CheckpointsMissed();
// A failure of the running test for each of them.
void ExpectEveryCheckpointRan();

// The logical screen as last composed, as a PNG file; the colour of a pixel.
bool SaveScreen(const std::string& path);
COLORREF ScreenPixel(int x, int y);

}  // namespace script
