// The example program's window, dialog and message box, apart from how it
// is started, so that the desktop and the headless run show the same.
#pragma once
#include "platform/windows.h"

namespace example {

constexpr int kDialogResult = 42;

// Registers the example's resources and its window class, makes the main
// window with its menu bar and returns it (null on failure).
HWND CreateExampleWindow();

// Runs the example dialog over the window; returns what it ended with.
INT_PTR RunExampleDialog(HWND owner);

}  // namespace example
