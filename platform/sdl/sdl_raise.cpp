// Raises another copy asks for, which the copy channel's listener thread
// hands over: counted, and an SDL event of the backend's own type pushed
// so that SDL's wait ends.
#include <SDL.h>

#include <atomic>

#include "platform/desktop/desktop_wait.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_wait.h"

namespace {

// Shared with the listener thread, so apart from the backend's record.
std::atomic<Uint32> raiseEventType{0};
std::atomic<int> pendingRaises{0};

}  // namespace

void SdlRegisterRaise() {
  const Uint32 type = SDL_RegisterEvents(1);
  raiseEventType = type == static_cast<Uint32>(-1) ? 0 : type;
}

bool SdlIsRaise(const SDL_Event& e) {
  const Uint32 type = raiseEventType.load();
  return type != 0 && e.type == type;
}

bool SdlTakeRaise(BackendEvent* out) {
  if (!DesktopTakeOne(pendingRaises)) return false;
  *out = BackendEvent{BackendEvent::Kind::Raise};
  return true;
}

// Safe from any thread: counts the raise and wakes the waiting loop. X11
// needs no token to raise a window.
void SdlPostRaise(const char*) {
  ++pendingRaises;
  SdlWakeSleeper();
  if (const Uint32 type = raiseEventType.load(); type != 0) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
}
