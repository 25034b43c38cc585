// The SDL2 backend's wait for the next event: the signals of a close and a
// window gone first, then the pads' keys and SDL's queue, and a sleep in
// the backend's own poll() (sdl_wait.cpp) until the timeout or the
// backend's own moments (the sound device to close, a pad's repeat).
#include <SDL.h>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_pads.h"
#include "platform/desktop/desktop_wait.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/sdl/sdl_x_guard.h"

bool SdlWaitEvent(BackendEvent* out, int timeoutMs) {
  if (SdlTakeRaise(out)) return true;
  if (!sdl.videoReady) return DesktopWaitWithoutWindow(out, timeoutMs);
  // The start's free heap goes back and the pads are looked for once the
  // first picture is up.
  if (timeoutMs != 0) DesktopGiveBackFreeHeap();
  if (timeoutMs != 0 && SdlWatchesConnection()) PadsStart();
  const DWORD start = DesktopNow();
  for (;;) {
    // Before any queue: SDL's may be too full to hold its quit event. A
    // window that another client destroyed is closed as by its button.
    if (SdlTakeQuitSignal() || SdlTakeWindowVanished()) {
      *out = BackendEvent{BackendEvent::Kind::Close};
      return true;
    }
    if (PadsTakeKey(out, DesktopNow())) return true;  // the rest of a pad's keys
    // SDL_PumpEvents and SDL_PeepEvents, not SDL_PollEvent: the latter skips
    // its read of the connection while its end-of-poll marker is queued.
    {
      const SdlServerCall call;  // up to the sleep, which waits for no answer
      SDL_Event e;
      if (SdlMayHaveEvent()) SDL_PumpEvents();
      PadsUpdate(DesktopNow());
      while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (SdlIsRaise(e)) {
          if (SdlTakeRaise(out)) return true;
        } else if (PadsEvent(e, DesktopNow())) {
          if (PadsTakeKey(out, DesktopNow())) return true;
        } else if (SdlTranslate(e, out)) {
          return true;
        }
      }
    }
    if (SdlTakeRaise(out) || PadsTakeKey(out, DesktopNow())) return true;
    const DWORD now = DesktopNow();
    const int left = timeoutMs < 0 ? -1 : timeoutMs - static_cast<int>(now - start);
    if (timeoutMs >= 0 && left <= 0) return false;
    // The backend's own moments: the sound device to close, a pad's repeat.
    const int own = SoonerWait(SdlSettleAudio(now), PadsDueIn(now));
    const bool forOwn = own >= 0 && (left < 0 || own < left);
    if (!SdlSleepForEvent(forOwn ? own : left) && !forOwn) return false;
  }
}
