// The script of a test of the shell's windows, on the headless backend:
// taps and keys one step after another while the code under test waits for
// input, and checkpoints that run when the virtual clock reaches them (the
// screen presented). When the script is played out the run ends with
// WM_QUIT, so no test can hang.
#pragma once
#include <functional>
#include <string>
#include "platform/wintypes.h"

namespace script {

constexpr DWORD kStep = 20;  // milliseconds between scripted events

// Starts afresh: the headless backend reset, the clock at 0, no steps.
void Reset();
void Tap(int x, int y);  // on the logical screen: down, then up
void Key(UINT key);      // down, then up
void KeyWith(UINT modifier, UINT key);  // the key pressed while the modifier is held
void Wait(DWORD milliseconds);
void Then(std::function<void()> check);
// Taps whose point is found when the step is reached: a screen point, or
// the middle of a window where it is then.
void TapWhere(std::function<POINT()> point);
void TapWindow(std::function<HWND()> window);

// The logical screen as last composed, as a PNG file; the colour of a pixel.
bool SaveScreen(const std::string& path);
COLORREF ScreenPixel(int x, int y);

}  // namespace script
