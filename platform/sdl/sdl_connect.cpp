// Reaching the X server. Only SDL's X11 driver is used: SDL's offscreen and
// dummy drivers would let the program run on with nothing on the screen,
// and a Wayland session is the native backend's (platform/wayland). A
// window that cannot show a picture counts as a failed attempt. A
// connection that fails is tried again for a moment, since a busy X server
// refuses one now and then; after that the caller is told why, and says so.
#include <SDL.h>

#include "platform/desktop/desktop_clock.h"
#include "platform/host_text.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr DWORD kPatienceMs = 600;  // the program ends within a second all the same
constexpr DWORD kPauseMs = 50;

}  // namespace

bool SdlConnect(SdlAttempt attempt, int width, int height) {
  const DWORD start = DesktopNow();
  for (;;) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_ClearError();
    if (attempt(width, height)) {
      sdl.failure = {};
      return true;
    }
    sdl.failure = JoinedText(SDL_GetError());
    if (DesktopNow() - start >= kPatienceMs) break;
    DesktopSleep(kPauseMs);
  }
  if (TextEmpty(sdl.failure)) sdl.failure = JoinedText("no window");
  return false;
}

const char* SdlConnectFailure() {
  return TextEmpty(sdl.failure) ? "not tried" : TextCStr(sdl.failure);
}
