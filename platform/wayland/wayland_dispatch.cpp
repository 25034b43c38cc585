// Every wait on the compositor: a read of the connection in poll(), beside
// the wake that the quit signals and other threads write to and the game
// pads' descriptors (platform/desktop/pad_wake.h), so that no
// call into the Wayland library blocks while the compositor is silent or
// stopped. Waits until something holds, or a deadline passes, or a quit
// signal comes, whichever is first.
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_wake.h"
#include "platform/desktop/pad_wake.h"
#include "platform/wayland/wayland_internal.h"

namespace {

void SyncDone(void* data, wl_callback* callback, uint32_t) {
  *static_cast<bool*>(data) = true;
  wl_callback_destroy(callback);
}
const wl_callback_listener kSyncListener = {.done = SyncDone};

}  // namespace

bool WaylandReadOnce(int timeoutMs) {
  wl_display* d = wls.display;
  // Events already read are dispatched first; when there were some, what
  // the caller waits for may hold now (a wait begun inside a listener, as a
  // configure's redraw waiting for a buffer, finds its release queued), so
  // the read returns without sleeping.
  bool dispatched = false;
  while (wl_display_prepare_read(d) != 0) {
    const int count = wl_display_dispatch_pending(d);
    if (count < 0) return false;
    dispatched = dispatched || count > 0;
  }
  if (dispatched) {
    wl_display_cancel_read(d);
    return wl_display_flush(d) >= 0 || errno == EAGAIN;
  }
  if (wl_display_flush(d) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(d);
    return false;
  }
  std::array<pollfd, 2 + kMaxPadDescriptors> fds{};
  fds[0] = {wl_display_get_fd(d), POLLIN, 0};
  fds[1] = {DesktopWakeFd(), POLLIN, 0};  // -1 when none could be made: poll() passes it by
  const size_t pads = PadsWatch(std::span(fds).subspan(2));
  const int ready = poll(fds.data(), 2 + pads, timeoutMs);
  PadsAfterSleep(std::span(fds).subspan(2, pads));
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    if (wl_display_read_events(d) < 0) return false;
  } else {
    wl_display_cancel_read(d);
  }
  if (ready > 0 && (fds[1].revents & POLLIN)) DesktopDrainWake();
  if (fds[0].revents & (POLLERR | POLLHUP)) return false;
  return wl_display_dispatch_pending(d) >= 0;
}

WaylandWaited WaylandDispatchUntil(bool (*done)(), int timeoutMs) {
  const DWORD start = DesktopNow();
  for (;;) {
    if (done()) return WaylandWaited::Done;
    if (DesktopQuitSignalPending()) return WaylandWaited::Quit;
    const int left =
        timeoutMs < 0 ? -1 : std::max(0, timeoutMs - static_cast<int>(DesktopNow() - start));
    if (timeoutMs >= 0 && left == 0) return WaylandWaited::TimedOut;
    if (!WaylandReadOnce(left)) return WaylandWaited::Broken;
  }
}

WaylandWaited WaylandRoundtrip(int timeoutMs) {
  wls.synced = false;
  wl_callback* callback = wl_display_sync(wls.display);
  wl_callback_add_listener(callback, &kSyncListener, &wls.synced);
  const WaylandWaited waited = WaylandDispatchUntil([] { return wls.synced; }, timeoutMs);
  // A done that comes later finds no callback: it is dropped.
  if (waited != WaylandWaited::Done) wl_callback_destroy(callback);
  return waited;
}
