// The shared values of the main window that the view reads and the shell sets.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

extern HWND MainWindow;     // null until the window exists
extern int32_t ColorDepth;  // bits of colour of the display, measured at the first paint

// A display with fewer bits of colour gets the grayscale set and labels
// without a tint.
constexpr int32_t kFullColorBits = 8;
