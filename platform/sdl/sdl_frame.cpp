// The frame a window manager will put round a window, asked for before the
// window is first shown (_NET_REQUEST_FRAME_EXTENTS of the EWMH), so that
// the window can open at a size whose frame fits the display. Only X11 has
// the request, and only window managers that list it in _NET_SUPPORTED
// answer it; elsewhere the frame stays unknown until the window is shown.
// Depends on SDL2's video and on Xlib.
// First: Xlib's macros (None among them) would break the backend's names.
#include "platform/desktop/desktop_clock.h"
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace {

// A window manager answers at once; one that lists the request but never
// answers costs the start this long, once.
constexpr int kAnswerWaitMs = 100;
constexpr int kLookEveryMs = 2;

bool Supports(Display* display, Atom feature) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) != Success ||
      !data)
    return false;
  bool found = false;
  if (type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
  }
  XFree(data);
  return found;
}

// The four sizes left, right, top, bottom, once the window manager has set them.
bool ReadExtents(Display* display, Window window, Atom extents, FrameSize* out) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success ||
      !data)
    return false;
  const bool complete = type == XA_CARDINAL && format == 32 && count == 4;
  if (complete) {
    const auto* sizes = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as long
    *out = FrameSize{static_cast<int>(sizes[0]), static_cast<int>(sizes[1]),
                     static_cast<int>(sizes[2]), static_cast<int>(sizes[3])};
  }
  XFree(data);
  return complete;
}

}  // namespace

bool SdlAskFrame(SDL_Window* window, FrameSize* out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!Supports(display, request)) return false;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent ask{};
  ask.xclient.type = ClientMessage;
  ask.xclient.window = xwindow;
  ask.xclient.message_type = request;
  ask.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &ask);
  XFlush(display);
  // Each look is a round trip, after which the property holds whatever the
  // window manager has set by then.
  for (int waited = 0; waited <= kAnswerWaitMs; waited += kLookEveryMs) {
    if (ReadExtents(display, xwindow, extents, out)) return true;
    DesktopSleep(kLookEveryMs);
  }
  return false;
}
