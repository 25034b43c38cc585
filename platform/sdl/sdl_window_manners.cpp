// How the SDL2 window behaves on the desktop: the scale it opens at, the
// least size the window manager lets it take (one logical screen at scale
// 1), a white first frame instead of what the server had there, the
// program's icon (_NET_WM_ICON on X11), and whether the click that brings
// it to the front also acts. The start scale allows for the frame a window
// manager adds: before the window is shown where the window manager tells
// the frame then, else once the shown window has its frame.
// Depends on SDL2's video only.
#include <SDL.h>

#include <algorithm>

#include "platform/identity.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int kMaxFramelessLooks = 20;  // no window manager: no frame will come

SDL_Rect UsableArea() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return usable;
}

}  // namespace

// The window opens centred on the first display; its usable area is the
// display less the desktop's panels.
int SdlStartScale(int width, int height) {
  const SDL_Rect usable = UsableArea();
  const char* setting = SettingValue(kScaleSetting);
  const int scale = StartScale(setting, usable.w, usable.h, width, height);
  sdl.fitting =
      SdlFitting{IsScaleSetting(setting) || scale == 1 ? 0 : scale,  // the player's choice stands
                 0};
  return scale;
}

namespace {

// The window at the start scale takes the largest scale at which it fits
// the display with its frame, centred, once: the check is not made again.
void FitFramed(SDL_Window* window, int width, int height, const FrameSize& frame) {
  const int scale = sdl.fitting.unfittedScale;
  sdl.fitting.unfittedScale = 0;
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window, &shownWidth, &shownHeight);
  if (shownWidth != scale * width || shownHeight != scale * height) return;  // resized meanwhile
  const SDL_Rect usable = UsableArea();
  const int fits = StartScale(nullptr, usable.w - frame.left - frame.right,
                              usable.h - frame.top - frame.bottom, width, height);
  if (fits >= scale) return;
  SDL_SetWindowSize(window, fits * width, fits * height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

// Where the window manager tells the frame before the window is shown, the
// framed window fits the display from its first frame on.
void SdlShowFitted(SDL_Window* window, int width, int height) {
  FrameSize frame{};
  if (sdl.fitting.unfittedScale != 0 && SdlAskFrame(window, &frame))
    FitFramed(window, width, height, frame);
  SDL_ShowWindow(window);
}

// Elsewhere the frame is known only once the window manager has framed the
// shown window: if the picture fitted but the framed window does not, the
// window takes the largest scale at which it does, before the player
// resizes it.
void SdlFitFrameToDisplay(SDL_Window* window, int width, int height) {
  if (sdl.fitting.unfittedScale == 0 || !window) return;
  FrameSize frame{};
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
      frame.top + frame.left + frame.bottom + frame.right == 0) {
    if (++sdl.fitting.framelessLooks >= kMaxFramelessLooks) sdl.fitting.unfittedScale = 0;
    return;
  }
  FitFramed(window, width, height, frame);
}

void SdlDressWindow(SDL_Window* window, int width, int height) {
  SDL_SetWindowMinimumSize(window, width, height);
}

bool SdlShowFirstFrame(SDL_Window* window) {
  SDL_Surface* out = SDL_GetWindowSurface(window);
  if (!out) return false;
  if (out->format->BytesPerPixel != 4) {
    SDL_SetError("a window surface of %d bytes a pixel", out->format->BytesPerPixel);
    return false;
  }
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 255, 255, 255));
  return SDL_UpdateWindowSurface(window) == 0;
}

void SdlSetIcon(SDL_Window* window, int width, int height, std::span<const uint32_t> argb) {
  if (!window || width <= 0 || height <= 0 ||
      argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);  // SDL keeps a copy
  SDL_FreeSurface(icon);
}

// SDL drops the click that activates the window unless told; the program
// wants it, except while a modal window of its own is up, where a stray
// click could hit a button the player has not seen yet.
void SdlAllowClickThrough(bool allowed) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, allowed ? "1" : "0");
}
