// Ending the game in progress, played out or abandoned for a new one, and
// the result dialogs that follow a played-out game.
#pragma once
#include "platform/windows.h"

// Asks before abandoning a game with moves left (when confirmation is on),
// scores and saves it, and shows the result dialog of a played-out game,
// whose New starts the next game. status.gameInProgress tells afterwards
// whether a game is in progress.
void EndGame(HWND window);

BOOL ResultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
