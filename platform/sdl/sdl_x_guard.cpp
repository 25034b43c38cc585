// The X connection's troubles from outside (sdl_x_guard.h). Xlib ends the
// program with 1 on any error it is not told to expect, and waits for ever
// on a server that does not answer. Errors about the program's own window,
// which another client destroyed, are expected here and make a close. A
// thread, woken by the quit signals' hook alone (an idle game never wakes
// it), watches the calls into SDL that wait for the server: one that has
// waited longer than a server that answers ever takes has its connection
// shut down, and Xlib's broken-connection handler then ends the program
// with 0 on the thread that waited, outside any save.
#include "platform/sdl/sdl_x_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_wake.h"
#include "platform/desktop/detached_thread.h"

namespace {

// A server that answers does so in a few ms; a machine under heavy load may
// hold one answer for some hundreds, and a game cut then would lose the burst
// that the quit signal lets it finish. A server stopped before the signal has
// kept the call waiting longer than this already, so the cut comes at once.
constexpr DWORD kStuckMs = 1000;
constexpr long kLookEveryMs = 100;

Display* display = nullptr;
std::atomic<unsigned long> window{0};  // the X window, 0: none guarded
std::atomic<int> connection{-1};
std::atomic<bool> vanished{false};
std::atomic<bool> cut{false};         // the connection was shut down here
std::atomic<DWORD> callSince{0};      // when the call under way began (| 1), 0: none
int kickFd = -1;                      // written by the quit signals' hook
XErrorHandler otherErrors = nullptr;  // the handler before this one (SDL's)
XIOErrorHandler otherIoErrors = nullptr;

int OnError(Display* d, XErrorEvent* e) {
  if (e->resourceid != 0 && e->resourceid == window.load() &&
      (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    vanished = true;
    DesktopWake();
    return 0;
  }
  return otherErrors ? otherErrors(d, e) : 0;
}

int OnIoError(Display* d) {
  if (cut) std::exit(0);
  return otherIoErrors ? otherIoErrors(d) : 0;
}

void Kick() {
  const uint64_t one = 1;
  if (write(kickFd, &one, sizeof one) < 0) return;  // a full counter has woken it already
}

void* WatchAfterQuitSignal(void*) {
  pollfd kicked{kickFd, POLLIN, 0};
  while (poll(&kicked, 1, -1) <= 0) {
  }
  for (;;) {
    const DWORD since = callSince.load();
    if (since != 0 && DesktopNow() - since >= kStuckMs && connection.load() >= 0) {
      cut = true;
      shutdown(connection.load(), SHUT_RDWR);
      return nullptr;
    }
    const timespec pause{0, kLookEveryMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

void StartOnce() {
  static bool started = false;
  if (started) return;
  kickFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (kickFd < 0) return;
  started = true;
  otherErrors = XSetErrorHandler(OnError);
  otherIoErrors = XSetIOErrorHandler(OnIoError);
  // Without the thread a hung server is not cut after a quit signal; the
  // window's errors are still taken.
  if (DesktopStartDetached(WatchAfterQuitSignal, nullptr)) DesktopOnQuitSignal(Kick);
}

}  // namespace

void SdlGuardConnection(SDL_Window* sdlWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  StartOnce();
  display = info.info.x11.display;
  window = info.info.x11.window;
  connection = ConnectionNumber(display);
  vanished = false;
}

void SdlUnguardConnection() {
  display = nullptr;
  window = 0;
  connection = -1;
}

bool SdlTakeWindowVanished() { return vanished.exchange(false); }

void SdlCheckWindowThere() {
  if (!display || window.load() == 0) return;
  const SdlServerCall call;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window.load(), &attributes);  // BadWindow when gone
}

SdlServerCall::SdlServerCall() {
  DWORD none = 0;
  outer_ = callSince.compare_exchange_strong(none, DesktopNow() | 1u);
}

SdlServerCall::~SdlServerCall() {
  if (outer_) callSince = 0;
}
