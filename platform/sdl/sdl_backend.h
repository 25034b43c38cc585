// Inside the SDL2 backend and the mains of the programs that run on it:
// its parts, and the arithmetic of the picture.
#pragma once
#include <cstdint>
#include <span>

#include "platform/backend.h"
#include "platform/desktop/picture_layout.h"
#include "platform/sdl/sdl_audio.h"

const Backend& SdlBackend();
struct SDL_Window;
SDL_Window* SdlWindow();  // the desktop window once the screen is open, for tests

// Opens the desktop window on X11 with `attempt` (SDL's hint names SDL's
// X11 driver), trying again for a moment when it fails; false when it never
// opens, and then SdlConnectFailure says why, quietly: the caller tells the
// player. An attempt whose window cannot show a picture fails.
using SdlAttempt = bool (*)(int width, int height);
bool SdlConnect(SdlAttempt attempt, int width, int height);
const char* SdlConnectFailure();  // SDL's reason for the last failure

// The program's key code for an SDL key code (SDL_Keycode), 0: none.
UINT SdlVirtualKey(int32_t key);

// The frame round a window in desktop pixels, as the window manager will
// draw it; SdlAskFrame (platform/sdl/sdl_frame.cpp) asks for it before the
// window is shown, false where it cannot be known then.
struct FrameSize {
  int left;
  int right;
  int top;
  int bottom;
};
bool SdlAskFrame(SDL_Window* window, FrameSize* out);

// The desktop manners of the window, each apart (platform/sdl/sdl_window_manners.cpp):
// the scale for the display it opens on, its least size, a first frame of
// white, the program's icon, and whether the click that activates it acts.
int SdlStartScale(int width, int height);
// Shows the window, made hidden, at the largest start scale whose frame fits
// the display, where the frame can be known before it is shown.
void SdlShowFitted(SDL_Window* window, int width, int height);
void SdlFitFrameToDisplay(SDL_Window* window, int width, int height);  // on each window event
void SdlDressWindow(SDL_Window* window, int width, int height);
// Shows the first frame, all white; false, with SDL's error set, when the
// window has no surface the backend can draw on or the frame cannot be shown.
bool SdlShowFirstFrame(SDL_Window* window);
void SdlSetIcon(SDL_Window* window, int width, int height, std::span<const uint32_t> argb);
void SdlAllowClickThrough(bool allowed);
