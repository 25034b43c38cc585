// The native Wayland backend's record: the window, its input and its wait
// are this folder's; sound is SDL's audio alone (no SDL video is
// started), the game pads SDL's game controllers as on X11, and the clock,
// seeds and starting programs the desktop backends' (platform/desktop).
// The compositor gives a window no icon: the desktop entry named by the
// app_id does.
#include "platform/wayland/wayland_backend.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_entries.h"
#include "platform/desktop/desktop_pads.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/wayland/wayland_internal.h"

WaylandState wls;

namespace {

// How long the start waits for the compositor in all, from the connection
// to the window's first configure: a compositor that is stopped, or a
// socket that never answers, lets the start go on to the next desktop.
constexpr int kStartPatienceMs = 3000;

// Once what its handles own is given back, the record is new but for what
// outlives a window: the program's title, and why the open failed.
void Renew(const char* failure) { wls = WaylandState{.title = wls.title, .failure = failure}; }

// A failed open leaves the record as new, as a close does.
bool Open(int width, int height) {
  const DWORD start = DesktopNow();
  const char* why = WaylandConnect(kStartPatienceMs);
  if (!why) {
    why = WaylandOpenWindow(width, height,
                            std::max(0, kStartPatienceMs - static_cast<int>(DesktopNow() - start)));
    if (why) WaylandDisconnect();
  }
  if (why) {
    Renew(why);
    return false;
  }
  // Only now: a start that goes on to X11 leaves the signals to SDL.
  WaylandStartWaiting();
  WaylandActivateAtStart();
  return true;
}

void Close() {
  SdlCloseAudio();
  PadsStop();
  WaylandCloseWindow();
  WaylandDisconnect();
  Renew(nullptr);
}

constexpr Backend waylandBackend = WithDesktopEntries({
    .name = "wayland",
    .open = Open,
    .close = Close,
    .setTitle = WaylandSetTitle,
    .present = WaylandPresent,
    .shownRow = WaylandShownRow,
    .waitEvent = WaylandWaitEvent,
    .postRaise = WaylandPostRaise,
    .raiseWindow = WaylandRaise,
    .setIcon = nullptr,
    .allowClickThrough = nullptr,
});

}  // namespace

const Backend& WaylandBackend() { return waylandBackend; }
const char* WaylandOpenFailure() { return wls.failure ? wls.failure : "not tried"; }
