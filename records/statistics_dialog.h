// The Statistics dialog: the figures of one style at a time, chosen with a
// spinner, and a confirmed reset of every style's figures.
#pragma once
#include "platform/windows.h"

// Fills the four value fields with the figures of the style.
void ShowStyleStats(HWND dialog, int style);
BOOL StatisticsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
