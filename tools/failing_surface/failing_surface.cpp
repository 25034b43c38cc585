// Loaded into the real program (LD_PRELOAD) to take away what a desktop
// window needs to show a picture, as a display without a software surface
// would: VEDEDUDA_TEST_FAIL is "surface" (the window has none) or
// "present" (showing a frame fails). Everything else is SDL's own.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

bool Failing(const char* what) {
  const char* failing = std::getenv("VEDEDUDA_TEST_FAIL");
  return failing && std::strcmp(failing, what) == 0;
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  if (Failing("surface")) {
    SDL_SetError("no window surface (taken away by the test)");
    return nullptr;
  }
  return Real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface")(window);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  if (Failing("present")) return SDL_SetError("the frame was not shown (failed by the test)");
  return Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window);
}
