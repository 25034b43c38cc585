// The frame every dialog of the game gets when it opens: the full screen
// above its own menu bar, and the program's title.
#pragma once
#include "platform/windows.h"

// Menu bars of the dialogs.
namespace DialogBar {
constexpr UINT Done = 121;        // About, Options
constexpr UINT DoneNew = 124;     // the result dialogs
constexpr UINT DoneReset = 125;   // Statistics
}  // namespace DialogBar

// Commands of the dialogs' menu bars.
namespace DialogCommand {
constexpr int Done = 122;
constexpr int New = 101;
constexpr int Reset = 127;
}  // namespace DialogCommand

// 1 on success, 0 when the dialog could not be framed; the dialog
// procedures end their dialog at once then.
BOOL InitDialogFrame(HWND dialog, UINT menuBarResource);

// Runs the dialog resource modally over the owner and returns its result;
// -1 when the resource cannot be found or run.
INT_PTR RunDialog(HWND owner, int dialogResource, DLGPROC procedure);
