// The frame every dialog of the game gets when it opens: the full screen
// above its own menu bar, and the program's title.
#pragma once
#include "platform/windows.h"
#include "resources/resource_ids.h"  // the dialogs' menu bars and their commands

// 1 on success, 0 when the dialog could not be framed; the dialog
// procedures end their dialog at once then.
BOOL InitDialogFrame(HWND dialog, UINT menuBarResource);

// Runs the dialog resource modally over the owner and returns its result;
// -1 when the resource cannot be found or run.
INT_PTR RunDialog(HWND owner, int dialogResource, DLGPROC procedure);
