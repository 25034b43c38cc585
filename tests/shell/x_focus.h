// The X keyboard focus taken from a window of the program, as another
// window that the player clicks takes it. Apart from the tests that use it
// because Xlib's names (None, KeyPress, ...) are macros.
#pragma once
#include <SDL.h>

// Gives the focus of the window's display to its root window.
void FocusAwayFrom(SDL_Window* window);
