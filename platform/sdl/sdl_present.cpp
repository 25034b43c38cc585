// The SDL2 backend's present: only the changed rectangles are scaled,
// nearest neighbour, into the window surface and sent, and what it shows
// is read back from it. Software presenting only, through the window
// surface (no renderer: no GPU context, no extra threads).
#include <SDL.h>

#include <algorithm>

#include "platform/desktop/scale_rows.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x_guard.h"

namespace {

bool DirectFormat(const SDL_PixelFormat* format) {
  return format->format == SDL_PIXELFORMAT_RGB888 || format->format == SDL_PIXELFORMAT_ARGB8888;
}

// One row for a window surface whose pixels are not 0x00RRGGBB.
void WidenRowMapped(uint32_t* out, const uint32_t* from, size_t count, int scale,
                    const SDL_PixelFormat* format) {
  for (size_t x = 0; x < count; ++x) {
    const uint32_t p = from[x];
    const Uint32 value = SDL_MapRGB(format, static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8),
                                    static_cast<Uint8>(p));
    std::fill_n(out + x * static_cast<size_t>(scale), scale, value);
  }
}

}  // namespace

void SdlPresent(const ScreenRows& screen, std::span<const RECT> dirty) {
  if (!sdl.window) return;
  SDL_Surface* out = SDL_GetWindowSurface(sdl.window);
  if (!out || out->format->BytesPerPixel != 4) return;
  const PictureLayout at = LayoutFor(out->w, out->h, sdl.width, sdl.height);
  const bool directFormat = DirectFormat(out->format);
  const RECT whole{0, 0, screen.width, screen.height};
  const bool all = sdl.clearAll || dirty.size() > sdl.rects.size();
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  if (sdl.clearAll)
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 255, 255, 255));  // the game's white
  const std::span<const RECT> parts = all ? std::span<const RECT>(&whole, 1) : dirty;
  int count = 0;
  for (const RECT& part : parts) {
    const RECT r = ShownPart(part, screen, at);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (directFormat) {
      ScaleInto(static_cast<uint8_t*>(out->pixels), out->pitch, screen, r, at);
    } else {
      ScaleRowsInto(
          static_cast<uint8_t*>(out->pixels), out->pitch, screen, r, at,
          [format = out->format](uint32_t* row, const uint32_t* from, size_t pixels, int scale) {
            WidenRowMapped(row, from, pixels, scale, format);
          });
    }
    sdl.rects[static_cast<size_t>(count++)] = SDL_Rect{
        at.left + static_cast<int>(r.left) * at.scale, at.top + static_cast<int>(r.top) * at.scale,
        static_cast<int>(r.right - r.left) * at.scale,
        static_cast<int>(r.bottom - r.top) * at.scale};
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  sdl.shown = out;
  const SdlServerCall call;  // SDL waits for the server to have shown it
  if (sdl.clearAll) {
    SDL_UpdateWindowSurface(sdl.window);
  } else if (count > 0) {
    SDL_UpdateWindowSurfaceRects(sdl.window, sdl.rects.data(), count);
  }
  sdl.clearAll = false;
}

// The window surface keeps what it was last given: each logical pixel is
// read back at the first device pixel of its block.
bool SdlShownRow(int y, int left, int right, uint32_t* out) {
  const SDL_Surface* s = sdl.shown;
  if (!s || sdl.clearAll || SDL_MUSTLOCK(s)) return false;
  const PictureLayout at = LayoutFor(s->w, s->h, sdl.width, sdl.height);
  if (y < 0 || y >= at.shownHeight || left < 0 || right > at.shownWidth) return false;
  const auto* row =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                        static_cast<ptrdiff_t>(at.top + y * at.scale) * s->pitch) +
      at.left;
  const bool direct = DirectFormat(s->format);
  for (int x = left; x < right; ++x) {
    const uint32_t p = row[static_cast<ptrdiff_t>(x) * at.scale];
    Uint8 r = 0, g = 0, b = 0;
    if (!direct) SDL_GetRGB(p, s->format, &r, &g, &b);
    *out++ = direct ? p : uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  }
  return true;
}
