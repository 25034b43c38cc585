// A tiny program on the device layer, not the game: a window that paints,
// marks each tap, and blinks a square on a 142 ms timer.
#pragma once
#include "platform/windows.h"

// Opens the window and runs its message loop; with exitAfterMs above 0 the
// window closes itself after that long. Returns the loop's exit code, or 1
// when the window could not be made.
int RunExampleWindow(DWORD exitAfterMs);

// Reads "--exit-after=<ms>" from the command line, 0 when absent.
DWORD ExitAfterFromArguments(int argc, char** argv);
