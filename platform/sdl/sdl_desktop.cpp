// How the SDL2 window behaves on the desktop: the scale it opens at, the
// least size the window manager lets it take (one logical screen at scale
// 1), a white first frame instead of what the server had there, the
// program's icon (_NET_WM_ICON on X11), and whether the click that brings
// it to the front also acts. The frame a window manager adds is known only
// after the window is shown, so the start scale is checked against it then.
// Depends on SDL2's video only.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

namespace {

bool IsScaleSetting(const char* setting) {
  return setting && setting[0] >= '1' && setting[0] <= '8' && setting[1] == 0;
}

// The scale the display chose at the start, until the frame the window
// manager puts round the window is known and has been allowed for; 0 when
// there is nothing (more) to check.
int unfittedScale = 0;
int framelessLooks = 0;                 // window events seen without a frame
constexpr int kMaxFramelessLooks = 20;  // no window manager: no frame will come

SDL_Rect UsableArea() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return usable;
}

}  // namespace

int StartScale(const char* setting, int usableWidth, int usableHeight, int width, int height) {
  if (IsScaleSetting(setting)) return setting[0] - '0';
  if (width <= 0 || height <= 0) return 1;
  return std::max(1, std::min(usableWidth / width, usableHeight / height));
}

// The window opens centred on the first display; its usable area is the
// display less the desktop's panels.
int SdlStartScale(int width, int height) {
  const SDL_Rect usable = UsableArea();
  const char* setting = std::getenv("VEDEDUDA_SCALE");
  const int scale = StartScale(setting, usable.w, usable.h, width, height);
  unfittedScale = IsScaleSetting(setting) || scale == 1 ? 0 : scale;  // the player's choice stands
  framelessLooks = 0;
  return scale;
}

// The frame is known only once the window manager has framed the window:
// if the picture fitted but the framed window does not, the window takes
// the largest scale at which it does, once, before the player resizes it.
void SdlFitFrameToDisplay(SDL_Window* window, int width, int height) {
  if (unfittedScale == 0 || !window) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    if (++framelessLooks >= kMaxFramelessLooks) unfittedScale = 0;
    return;
  }
  const int scale = unfittedScale;
  unfittedScale = 0;
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window, &shownWidth, &shownHeight);
  if (shownWidth != scale * width || shownHeight != scale * height) return;  // resized meanwhile
  const SDL_Rect usable = UsableArea();
  const int fits =
      StartScale(nullptr, usable.w - left - right, usable.h - top - bottom, width, height);
  if (fits >= scale) return;
  SDL_SetWindowSize(window, fits * width, fits * height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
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
