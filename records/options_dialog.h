// The Options dialog: sounds, guest mode, the next game's style and the
// bubble set. However it is closed, it applies what it shows and saves.
#pragma once
#include "platform/windows.h"

BOOL OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
