// The SDL2 backend's events: the left button and a touch screen's first
// finger as the stylus (platform/touch.h), keys, focus, exposure and close.
#include <SDL.h>

#include <cmath>

#include "platform/desktop/desktop_pads.h"
#include "platform/desktop/picture_layout.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x_guard.h"

namespace {

PictureLayout WindowLayout() {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl.window, &w, &h);
  return LayoutFor(w, h, sdl.width, sdl.height);
}

bool MouseEvent(const SDL_MouseButtonEvent& b, BackendEvent* out) {
  if (b.button != SDL_BUTTON_LEFT || b.windowID != SDL_GetWindowID(sdl.window)) return false;
  ScreenPoint p{};
  if (!PointOnPicture(WindowLayout(), b.x, b.y, &p)) return false;  // beside the picture
  *out = BackendEvent{
      b.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::Kind::MouseDown : BackendEvent::Kind::MouseUp,
      p.x, p.y, 0};
  return true;
}

// A finger is the stylus as the mouse's button is: the touch that brings
// the window to the front acts as the click that does (sdl_window_manners.cpp
// says when). Its lift beside the picture ends the stroke at the nearest
// point of the picture, so that every press heard has its release.
bool FingerEvent(const SDL_TouchFingerEvent& f, BackendEvent* out) {
  if (f.windowID != SDL_GetWindowID(sdl.window)) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl.window, &w, &h);
  const PictureLayout at = LayoutFor(w, h, sdl.width, sdl.height);
  // SDL's X11 driver gives 0 for the first pixel and 1 for the last.
  const int x = static_cast<int>(std::lround(f.x * static_cast<float>(w - 1)));
  const int y = static_cast<int>(std::lround(f.y * static_cast<float>(h - 1)));
  ScreenPoint p{};
  const bool onPicture = PointOnPicture(at, x, y, &p);
  if (f.type == SDL_FINGERDOWN) {
    const bool acts =
        onPicture &&
        (sdl.focused || SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
    if (FingerDown(sdl.stylus, f.fingerId, acts) != StylusStep::Press) return false;
    *out = BackendEvent{BackendEvent::Kind::MouseDown, p.x, p.y, 0};
    return true;
  }
  if (FingerUp(sdl.stylus, f.fingerId) != StylusStep::Release) return false;
  if (!onPicture && at.shownWidth > 0 && at.shownHeight > 0) p = NearestOnPicture(at, x, y);
  *out = BackendEvent{BackendEvent::Kind::MouseUp, p.x, p.y, 0};
  return true;
}

bool WindowEvent(const SDL_WindowEvent& w, BackendEvent* out) {
  using K = BackendEvent::Kind;
  SdlFitFrameToDisplay(sdl.window, sdl.width, sdl.height);
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // the picture moves and scales: all of it again
    case SDL_WINDOWEVENT_EXPOSED:
      sdl.clearAll = true;
      *out = BackendEvent{K::Expose};
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      sdl.focused = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      PadsFocus(sdl.focused);
      *out = BackendEvent{sdl.focused ? K::FocusGained : K::FocusLost};
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      *out = BackendEvent{K::Close};
      return true;
    case SDL_WINDOWEVENT_HIDDEN:  // minimised, or destroyed from outside
      SdlCheckWindowThere();
      return false;
    default:
      return false;
  }
}

}  // namespace

bool SdlTranslate(const SDL_Event& e, BackendEvent* out) {
  using K = BackendEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return MouseEvent(e.button, out);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return FingerEvent(e.tfinger, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const UINT vk = SdlVirtualKey(e.key.keysym.sym);
      if (!vk) return false;
      *out = BackendEvent{e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, 0, 0, vk};
      return true;
    }
    case SDL_WINDOWEVENT:
      return WindowEvent(e.window, out);
    case SDL_QUIT:
      *out = BackendEvent{K::Close};
      return true;
    default:
      if (SdlIsRaise(e)) {
        *out = BackendEvent{K::Raise};
        return true;
      }
      return false;
  }
}
