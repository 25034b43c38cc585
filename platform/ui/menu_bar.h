// Inside the layer only: the menu bars that SHCreateMenuBar made. Each is a
// top-level window in the strip under the work area; only the newest bar,
// that of the window that is up, is shown.
#pragma once
#include "platform/wintypes.h"

// Destroys the bars of a window that goes away and shows the bar under them.
void DestroyMenuBarsOf(HWND owner);
// Whether a window is a menu bar that belongs to `owner`.
bool IsMenuBarOf(HWND window, HWND owner);
// The command of the first plain button of the owner's newest bar (a
// dialog's "Done"), or 0 when it has none.
int FirstBarCommand(HWND owner);
