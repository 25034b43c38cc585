// The program's events and the wait for them. The compositor's events are
// turned into the program's in a small ring; the wait sleeps in poll()
// (wayland_dispatch.cpp) on the connection, on an eventfd that other
// threads and the signal handler write to, and on the game pads
// (platform/desktop/desktop_pads.h), as on X11, until the next timer of the
// program, the next key repeat, a game pad's repeat or the sound device's
// settling, whichever is first: no slices. SIGINT and SIGTERM, unless the
// program was started with them ignored, close the window as its close
// button does.
#include <algorithm>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_pads.h"
#include "platform/desktop/desktop_wait.h"
#include "platform/desktop/desktop_wake.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/wayland/wayland_internal.h"

namespace {

bool Take(BackendEvent* out) {
  WaylandEvents& q = wls.events;
  if (q.held == 0) return false;
  *out = q.ring[q.head];
  q.head = (q.head + 1) % q.ring.size();
  --q.held;
  // The pads follow the focus as the program sees it change.
  if (out->kind == BackendEvent::Kind::FocusGained || out->kind == BackendEvent::Kind::FocusLost)
    PadsFocus(out->kind == BackendEvent::Kind::FocusGained);
  return true;
}

// The next repeat of a held key, when it is due.
void Repeat(DWORD now) {
  if (wls.repeatKey == 0 || static_cast<int32_t>(now - wls.repeatDue) < 0) return;
  WaylandQueue(BackendEvent{BackendEvent::Kind::KeyDown, 0, 0, wls.repeatVk});
  wls.repeatDue = now + static_cast<uint32_t>(1000 / wls.repeatRate);
}

}  // namespace

// The compositor tells several things at a time (a configure brings the
// size, the focus and a redraw); a full ring drops the oldest.
void WaylandQueue(const BackendEvent& event) {
  WaylandEvents& q = wls.events;
  if (q.held == q.ring.size()) {
    q.head = (q.head + 1) % q.ring.size();
    --q.held;
  }
  q.ring[(q.head + q.held) % q.ring.size()] = event;
  ++q.held;
}

void WaylandStartWaiting() {
  DesktopWakeFd();
  DesktopTakeOverQuitSignals(SignalTakeover::UnlessIgnored);
}

bool WaylandWaitEvent(BackendEvent* out, int timeoutMs) {
  const DWORD start = DesktopNow();
  // The start's free heap goes back and the pads are looked for once the
  // first picture is up.
  if (timeoutMs != 0 && wls.display) {
    DesktopGiveBackFreeHeap();
    PadsStart();
  }
  // Even a wait of no time reads what the connection has, once.
  for (bool read = false;; read = true) {
    if (DesktopTakeQuitSignal()) {
      *out = BackendEvent{BackendEvent::Kind::Close};
      return true;
    }
    if (WaylandTakeRaise()) {
      *out = BackendEvent{BackendEvent::Kind::Raise};
      return true;
    }
    const DWORD now = DesktopNow();
    Repeat(now);
    if (PadsTakeKey(out, now) || Take(out)) return true;
    if (!wls.display) return DesktopWaitWithoutWindow(out, timeoutMs);
    const int left = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - static_cast<int>(now - start));
    if (timeoutMs >= 0 && left == 0 && read) return false;
    int wait = SoonerWait(SoonerWait(left, SdlSettleAudio(now)), PadsDueIn(now));
    if (wls.repeatKey != 0)
      wait = SoonerWait(wait,
                        std::max(0, static_cast<int>(static_cast<int32_t>(wls.repeatDue - now))));
    if (!WaylandReadOnce(wait)) {
      // The compositor is gone: the run ends, as it does when the window closes.
      *out = BackendEvent{BackendEvent::Kind::Quit};
      return true;
    }
    PadsUpdate(DesktopNow());
  }
}
