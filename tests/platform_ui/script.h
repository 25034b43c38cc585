// A scripted device for the tests of the shell's windows: a virtual clock,
// taps and keys played at their times while the code under test waits for
// input, and checkpoints that run when the clock reaches them (the screen
// has just been composed then). When the script is played out and the code
// would wait for ever, the run ends with WM_QUIT, so no test can hang.
#pragma once
#include <functional>
#include <string>
#include "platform/wintypes.h"

namespace script {

constexpr DWORD kStep = 20;  // milliseconds between scripted events

// Starts afresh: the window manager reset, the clock at 0, no steps.
void Reset();
void Tap(int x, int y);  // on the logical screen: down, then up
void Key(UINT key);      // down, then up
void Wait(DWORD milliseconds);
void Then(std::function<void()> check);
// Taps whose point is found when the step is reached: a screen point, or
// the middle of a window where it is then.
void TapWhere(std::function<POINT()> point);
void TapWindow(std::function<HWND()> window);

DWORD Now();
int StepsLeft();

// The logical screen as last composed, as a PNG file; the colour of a pixel.
bool SaveScreen(const std::string& path);
COLORREF ScreenPixel(int x, int y);

}  // namespace script
