// Inside the SDL2 backend: its one state record and the parts that share
// it, a file each: the window (sdl_window.cpp), the present
// (sdl_present.cpp), the key table (sdl_keys.cpp, SdlVirtualKey in
// sdl_backend.h), the events (sdl_events.cpp), the wait
// (sdl_wait_event.cpp), the raise (sdl_raise.cpp) and the record
// (sdl_backend.cpp).
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>

#include "platform/backend.h"
#include "platform/desktop/desktop_title.h"
#include "platform/host_text.h"
#include "platform/touch.h"

// The fitting of the start scale to the frame (sdl_window_manners.cpp),
// set anew as each window opens.
struct SdlFitting {
  // The scale the display chose at the start, until the frame the window
  // manager puts round the window is known and has been allowed for; 0
  // when there is nothing (more) to check.
  int unfittedScale = 0;
  int framelessLooks = 0;  // window events seen without a frame
};

// The backend's one record, but for what the copy channel's listener
// thread shares (sdl_raise.cpp), the sound (sdl_audio.cpp) and the guard
// of the X connection (sdl_x_guard.cpp), each a record of its own file;
// the pads are the desktop backends'.
struct SdlState {
  SDL_Window* window = nullptr;
  bool videoReady = false;
  bool clearAll = true;  // the window's size changed: borders and all must be drawn
  bool focused = false;
  Stylus stylus{};
  int width = 0;  // the logical screen
  int height = 0;
  SDL_Surface* shown = nullptr;  // the window surface as last presented, null: none
  std::array<SDL_Rect, 32> rects{};
  SdlFitting fitting{};
  // The X connection the sleep polls, null: SDL waits itself. Xlib's Display,
  // held untyped so that its header, whose macros clash with the layer's
  // names, stays in sdl_wait.cpp.
  void* watched = nullptr;

  // What the record keeps when it is made new.
  DesktopTitle title;
  HostText failure;  // why the last connection failed; empty: it opened, or none was tried
};
extern SdlState sdl;

// The window on X11: opened at the start scale and shown fitted, closed
// with the sound and the pads; the title kept for the window to come.
bool SdlOpen(int width, int height);
void SdlClose();
void SdlSetTitle(const char* title);
void SdlRaise();

void SdlPresent(const ScreenRows& screen, std::span<const RECT> dirty);
bool SdlShownRow(int y, int left, int right, uint32_t* out);

// The backend's event for an SDL event, false for those it does not use.
bool SdlTranslate(const SDL_Event& e, BackendEvent* out);

bool SdlWaitEvent(BackendEvent* out, int timeoutMs);

// Raises asked for by another copy: counted from any thread, and an SDL
// event of the backend's own type pushed to end SDL's wait.
void SdlRegisterRaise();  // once the video has started
bool SdlIsRaise(const SDL_Event& e);
bool SdlTakeRaise(BackendEvent* out);
void SdlPostRaise(const char* token);
