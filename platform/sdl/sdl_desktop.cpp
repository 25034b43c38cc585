// How the SDL2 window behaves on the desktop: the scale it opens at, the
// least size the window manager lets it take (one logical screen at scale
// 1), a white first frame instead of what the server had there, the
// program's icon (_NET_WM_ICON on X11), and whether the click that brings
// it to the front also acts. Depends on SDL2's video only.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

int StartScale(const char* setting, int usableWidth, int usableHeight, int width, int height) {
  if (setting && setting[0] >= '1' && setting[0] <= '8' && setting[1] == 0) return setting[0] - '0';
  if (width <= 0 || height <= 0) return 1;
  return std::max(1, std::min(usableWidth / width, usableHeight / height));
}

// The window opens centred on the first display; its usable area is the
// display less the desktop's panels.
int SdlStartScale(int width, int height) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return StartScale(std::getenv("VEDEDUDA_SCALE"), usable.w, usable.h, width, height);
}

void SdlDressWindow(SDL_Window* window, int width, int height) {
  SDL_SetWindowMinimumSize(window, width, height);
  if (SDL_Surface* out = SDL_GetWindowSurface(window)) {
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
  }
}

void SdlSetIcon(SDL_Window* window, int width, int height, std::span<const uint32_t> argb) {
  if (!window || width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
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
