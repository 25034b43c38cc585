/*
 * Moves the focus over SDL's own X connection, and does nothing without an X11 window.
 */
#include "tests/shell/x_focus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

void FocusAwayFrom(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
  // Xlib only queues the request; unflushed, it could sit unsent.
  XFlush(display);
}
