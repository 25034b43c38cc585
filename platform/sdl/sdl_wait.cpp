// Sleeping until the desktop window has something. SDL_WaitEventTimeout
// reads the X connection two or three times over before it sleeps (about
// sixteen reads a wake here), and every zero-timeout SDL_PollEvent reads it
// again, while a wake of the game's clock needs none of that. On X11 the
// thread therefore sleeps in poll() on the X connection and on an eventfd
// that wakes it from other threads, and SDL is asked for events only when
// one may be there; the nodes of game pads and the folder where they appear
// are watched beside them. On other video drivers SDL waits itself.
#include "platform/sdl/sdl_wait.h"
// The record before the X client library, whose macros would clash with its names.
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/desktop/desktop_wake.h"
#include "platform/desktop/pad_wake.h"

namespace {

constexpr int kSliceMs = 100;

}  // namespace

// SDL turns SIGINT and SIGTERM into its quit event, but only when it is
// pumped, and the event is lost when SDL's queue is full. Where SDL handles
// them, the desktop's handler takes their place, and SIGHUP and SIGQUIT
// where nothing handles them: it only notes the signal and wakes the
// sleeper, and the next wait answers it before it looks at any queue.
void SdlWatchConnection(SDL_Window* window) {
  sdl.watched = nullptr;
  const int wakeFd = DesktopWakeFd();
  DesktopTakeOverQuitSignals(SignalTakeover::WhereHandled);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (wakeFd < 0) return;
  sdl.watched = info.info.x11.display;
}

bool SdlTakeQuitSignal() { return DesktopTakeQuitSignal(); }

bool SdlWatchesConnection() { return sdl.watched != nullptr; }

bool SdlMayHaveEvent() {
  auto* const display = static_cast<Display*>(sdl.watched);
  if (!display) return true;
  // What an earlier read (a present's XSync among them) left in either queue.
  if (QLength(display) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, 0) != 0;
}

bool SdlSleepForEvent(int timeoutMs) {
  auto* const display = static_cast<Display*>(sdl.watched);
  if (!display) {
    // SDL's own wait hears no wake: it sleeps in slices, so that a signal
    // is answered within one.
    PadsAfterSleep({});
    const int slice = timeoutMs < 0 || timeoutMs > kSliceMs ? kSliceMs : timeoutMs;
    return SDL_WaitEventTimeout(nullptr, slice) == 1 || slice != timeoutMs;
  }
  std::array<pollfd, 2 + kMaxPadDescriptors> fds{};
  fds[0] = {ConnectionNumber(display), POLLIN, 0};
  fds[1] = {DesktopWakeFd(), POLLIN, 0};
  const size_t pads = PadsWatch(std::span(fds).subspan(2));
  const int ready = poll(fds.data(), 2 + pads, timeoutMs);
  PadsAfterSleep(std::span(fds).subspan(2, pads));
  if (ready == 0) return false;
  if (ready < 0) return true;
  if (fds[1].revents & POLLIN) DesktopDrainWake();
  return true;
}

void SdlWakeSleeper() { DesktopWake(); }
