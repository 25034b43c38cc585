// Inside the SDL2 backend: what the X connection may do to the program from
// outside, each taken as the player would expect. A window destroyed by
// another client (xdotool windowclose) is a close; an X server that stops
// answering (stopped, or hung) cannot hold the program past a quit signal.
// Kept apart from the backend's other headers, as sdl_wait.h is, since its
// file speaks to the X client library.
#pragma once

struct SDL_Window;

// From the window's opening on, on X11 (nothing on another driver): errors
// about the window once it is gone are the sign of it, and a call into SDL
// that waits for the server too long after a quit signal has the
// connection cut under it, and then the program ends with 0, its state as
// the last change saved it.
void SdlGuardConnection(SDL_Window* window);
void SdlUnguardConnection();

// Whether another client destroyed the window since the last call.
bool SdlTakeWindowVanished();
// Asks the server whether the window is still there (after it was hidden:
// a window destroyed from outside is unmapped first).
void SdlCheckWindowThere();

// Held around a call into SDL that may wait for the X server; one inside
// another counts from the outer one's start.
class SdlServerCall {
 public:
  SdlServerCall();
  ~SdlServerCall();
  SdlServerCall(const SdlServerCall&) = delete;
  SdlServerCall& operator=(const SdlServerCall&) = delete;

 private:
  bool outer_;
};
