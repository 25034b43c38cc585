// The SDL2 backend: one resizable desktop window that shows the logical
// screen at an integer scale, nearest neighbour, centred; input, focus and
// close from its events; a touch screen's first finger is the stylus
// (platform/touch.h), game pads are keys (platform/desktop/desktop_pads.h). Limits: software
// presenting only, through the window surface (no renderer: no GPU context, no extra threads); only
// the changed rectangles are scaled and sent. Depends on SDL2's video and events.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_entries.h"
#include "platform/desktop/desktop_pads.h"
#include "platform/desktop/desktop_wait.h"
#include "platform/desktop/scale_rows.h"
#include "platform/identity.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/sdl/sdl_x_guard.h"
#include "platform/touch.h"

namespace {

struct SdlState {
  SDL_Window* window = nullptr;
  bool videoReady = false;
  bool clearAll = true;  // the window's size changed: borders and all must be drawn
  bool focused = false;
  Stylus stylus;
  int width = 0;  // the logical screen
  int height = 0;
  std::optional<std::string> title;  // the program's own once it names one
  SDL_Surface* shown = nullptr;      // the window surface as last presented, null: none
  std::array<SDL_Rect, 32> rects{};
};

SdlState sdl;
std::atomic<Uint32> raiseEventType{0};
std::atomic<int> pendingRaises{0};

struct KeyEntry {
  SDL_Keycode sdl;
  UINT vk;
};
constexpr std::array<KeyEntry, 17> kKeys{{
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_TAB, VK_TAB},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F10, VK_F10},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
}};

// The X client library reads the whole compose table of the locale when SDL
// opens its input method, a third of the time to the first window here. The
// program takes keys only, never composed text, so an empty table is given
// for that moment; the user's setting is put back for the programs it starts.
struct ComposeSetting {
  bool had;
  std::string value;
};

ComposeSetting SetComposeTableAside() {
  const char* value = std::getenv("XCOMPOSEFILE");
  ComposeSetting before{value != nullptr, value ? value : ""};
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  return before;
}

void PutComposeTableBack(const ComposeSetting& before) {
  if (before.had) {
    setenv("XCOMPOSEFILE", before.value.c_str(), 1);
  } else {
    unsetenv("XCOMPOSEFILE");
  }
}

// Video and the window on X11. The window surface is plain memory sent
// with XPutImage, and SDL must be told not to make it through GL.
bool CreateSdlWindow(int width, int height) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Fingers are taken as they are (FingerEvent), not as SDL's mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const ComposeSetting compose = SetComposeTableAside();
  const bool videoInit = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const int scale = videoInit ? SdlStartScale(width, height) : 1;
  if (videoInit)
    sdl.window = SDL_CreateWindow(sdl.title.value_or(CurrentIdentity().title).c_str(),
                                  SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                  height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  PutComposeTableBack(compose);
  if (!videoInit) return false;
  if (sdl.window) {
    SdlDressWindow(sdl.window, width, height);
    SdlShowFitted(sdl.window, width, height);
    // A window that shows nothing would leave a copy running unseen, holding
    // the single-copy name: the attempt fails instead.
    if (SdlShowFirstFrame(sdl.window)) return true;
    const std::string why = SDL_GetError();  // closing the video may clear it
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("%s", why.empty() ? "the window shows no picture" : why.c_str());
    return false;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

bool OpenOnce(int width, int height) {
  sdl.width = width;
  sdl.height = height;
  if (!CreateSdlWindow(width, height)) return false;
  SDL_StopTextInput();  // keys only: no input method
  SdlAllowClickThrough(true);
  SdlWatchConnection(sdl.window);
  SdlGuardConnection(sdl.window);
  const Uint32 type = SDL_RegisterEvents(1);
  raiseEventType = type == static_cast<Uint32>(-1) ? 0 : type;
  sdl.videoReady = true;
  sdl.clearAll = true;
  return true;
}

bool Open(int width, int height) { return SdlConnect(OpenOnce, width, height); }

void Close() {
  SdlCloseAudio();
  PadsStop();
  SdlForgetConnection();
  {
    const SdlServerCall call;
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    if (sdl.videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlUnguardConnection();
  sdl.window = nullptr;
  sdl.videoReady = false;
  sdl.focused = false;
  sdl.stylus = {};
  sdl.shown = nullptr;
}

void SetTitle(const char* title) {
  sdl.title = title ? title : "";
  if (sdl.window) SDL_SetWindowTitle(sdl.window, sdl.title->c_str());
}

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

void Present(const ScreenRows& screen, std::span<const RECT> dirty) {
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
bool ShownRow(int y, int left, int right, uint32_t* out) {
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
// the window to the front acts as the click that does (sdl_desktop.cpp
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

// The backend's event for an SDL event, false for those it does not use.
bool Translate(const SDL_Event& e, BackendEvent* out) {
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
      if (raiseEventType != 0 && e.type == raiseEventType) {
        *out = BackendEvent{K::Raise};
        return true;
      }
      return false;
  }
}

bool TakeRaise(BackendEvent* out) {
  if (!DesktopTakeOne(pendingRaises)) return false;
  *out = BackendEvent{BackendEvent::Kind::Raise};
  return true;
}

bool WaitEvent(BackendEvent* out, int timeoutMs) {
  if (TakeRaise(out)) return true;
  if (!sdl.videoReady) return DesktopWaitWithoutWindow(out, timeoutMs);
  // The start's free heap goes back and the pads are looked for once the
  // first picture is up.
  if (timeoutMs != 0) DesktopGiveBackFreeHeap();
  if (timeoutMs != 0 && SdlWatchesConnection()) PadsStart();
  const DWORD start = DesktopNow();
  for (;;) {
    // Before any queue: SDL's may be too full to hold its quit event. A
    // window that another client destroyed is closed as by its button.
    if (SdlTakeQuitSignal() || SdlTakeWindowVanished()) {
      *out = BackendEvent{BackendEvent::Kind::Close};
      return true;
    }
    if (PadsTakeKey(out, DesktopNow())) return true;  // the rest of a pad's keys
    // SDL_PumpEvents and SDL_PeepEvents, not SDL_PollEvent: the latter skips
    // its read of the connection while its end-of-poll marker is queued.
    {
      const SdlServerCall call;  // up to the sleep, which waits for no answer
      SDL_Event e;
      if (SdlMayHaveEvent()) SDL_PumpEvents();
      PadsUpdate(DesktopNow());
      while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (raiseEventType != 0 && e.type == raiseEventType) {
          if (TakeRaise(out)) return true;
        } else if (PadsEvent(e, DesktopNow())) {
          if (PadsTakeKey(out, DesktopNow())) return true;
        } else if (Translate(e, out)) {
          return true;
        }
      }
    }
    if (TakeRaise(out) || PadsTakeKey(out, DesktopNow())) return true;
    const DWORD now = DesktopNow();
    const int left = timeoutMs < 0 ? -1 : timeoutMs - static_cast<int>(now - start);
    if (timeoutMs >= 0 && left <= 0) return false;
    // The backend's own moments: the sound device to close, a pad's repeat.
    const int own = SoonerWait(SdlSettleAudio(now), PadsDueIn(now));
    const bool forOwn = own >= 0 && (left < 0 || own < left);
    if (!SdlSleepForEvent(forOwn ? own : left) && !forOwn) return false;
  }
}

// Safe from any thread: counts the raise and wakes the waiting loop. X11
// needs no token to raise a window.
void PostRaise(const char*) {
  ++pendingRaises;
  SdlWakeSleeper();
  if (const Uint32 type = raiseEventType.load(); type != 0) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
}

void RaiseWindow() {
  if (!sdl.window) return;
  SDL_RestoreWindow(sdl.window);
  SDL_RaiseWindow(sdl.window);
}

constexpr Backend sdlBackend = WithDesktopEntries({
    .name = "sdl",
    .open = Open,
    .close = Close,
    .setTitle = SetTitle,
    .present = Present,
    .shownRow = ShownRow,
    .waitEvent = WaitEvent,
    .postRaise = PostRaise,
    .raiseWindow = RaiseWindow,
    .setIcon = [](int width, int height,
                  std::span<const uint32_t> argb) { SdlSetIcon(sdl.window, width, height, argb); },
    .allowClickThrough = SdlAllowClickThrough,
});

}  // namespace

// Letters are their upper-case codes, whatever the keyboard's layout
// types: SDL names a letter key by what it types.
UINT SdlVirtualKey(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  for (const KeyEntry& k : kKeys)
    if (k.sdl == key) return k.vk;
  return 0;
}

const Backend& SdlBackend() { return sdlBackend; }
SDL_Window* SdlWindow() { return sdl.window; }
