// What a program of the view needs around it when it runs without the rest
// of the game: a main window on the headless backend, and stand-ins for the
// operations of the shell and the records that the view and the rules call.
#pragma once

#include <vector>

#include "platform/windows.h"
#include "rules/records.h"

// Every cue PlayCue was asked for, oldest first.
extern std::vector<SoundCue> playedCues;

// Starts the headless backend with a 240 x 294 screen, makes a 240 x 268
// main window at the top, records it in MainWindow, activates it and makes
// the view's surfaces. Returns the window, null when that failed.
HWND OpenViewWindow();
// Releases the view's surfaces and destroys the window.
void CloseViewWindow();

// The main window's client area, 0x00RRGGBB row after row.
std::vector<uint32_t> WindowPixels();
