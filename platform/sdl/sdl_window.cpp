// The SDL2 backend's window: one resizable desktop window on X11, made
// hidden, dressed and shown at the largest start scale that fits
// (sdl_window_manners.cpp), with a white first frame; its title, and its
// raise to the front. Depends on SDL2's video.
#include <SDL.h>

#include <cstdlib>

#include "platform/desktop/desktop_pads.h"
#include "platform/host_text.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/sdl/sdl_x_guard.h"

namespace {

// The X client library reads the whole compose table of the locale when SDL
// opens its input method, a third of the time to the first window here. The
// program takes keys only, never composed text, so an empty table is given
// for that moment; the user's setting is put back for the programs it starts.
// A setting too long to keep is left as it is.
struct ComposeSetting {
  bool aside;  // the empty table is in its place
  bool had;
  HostText value;
};

ComposeSetting SetComposeTableAside() {
  const char* value = std::getenv("XCOMPOSEFILE");
  ComposeSetting before{false, value != nullptr, JoinedText(value ? value : "")};
  if (before.value.tooLong) return before;
  before.aside = true;
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  return before;
}

void PutComposeTableBack(const ComposeSetting& before) {
  if (!before.aside) return;
  if (before.had) {
    setenv("XCOMPOSEFILE", TextCStr(before.value), 1);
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
    sdl.window =
        SDL_CreateWindow(ShownTitle(sdl.title), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width * scale, height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  PutComposeTableBack(compose);
  if (!videoInit) return false;
  if (sdl.window) {
    SdlDressWindow(sdl.window, width, height);
    SdlShowFitted(sdl.window, width, height);
    // A window that shows nothing would leave a copy running unseen, holding
    // the single-copy name: the attempt fails instead.
    if (SdlShowFirstFrame(sdl.window)) return true;
    const HostText why = JoinedText(SDL_GetError());  // closing the video may clear it
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("%s", TextEmpty(why) ? "the window shows no picture" : TextCStr(why));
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
  SdlRegisterRaise();
  sdl.videoReady = true;
  sdl.clearAll = true;
  return true;
}

}  // namespace

SdlState sdl;

bool SdlOpen(int width, int height) { return SdlConnect(OpenOnce, width, height); }

void SdlClose() {
  SdlCloseAudio();
  PadsStop();
  {
    const SdlServerCall call;
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    if (sdl.videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlUnguardConnection();
  sdl = SdlState{.title = sdl.title, .failure = sdl.failure};
}

void SdlSetTitle(const char* title) {
  if (KeepTitle(sdl.title, title) && sdl.window)
    SDL_SetWindowTitle(sdl.window, ShownTitle(sdl.title));
}

void SdlRaise() {
  if (!sdl.window) return;
  SDL_RestoreWindow(sdl.window);
  SDL_RaiseWindow(sdl.window);
}

SDL_Window* SdlWindow() { return sdl.window; }
