// Loaded into the program with LD_PRELOAD by bench_burst.sh: counts the
// rectangles and desktop pixels the program sends to its window into two
// 64-bit numbers at the start of the file VEDEDUDA_PRESENT_AREA names, kept
// mapped, so the script reads what one burst presented while it runs.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

struct Counts {
  uint64_t rectangles;
  uint64_t pixels;
};

Counts* Mapped() {
  static Counts* counts = []() -> Counts* {
    const char* path = std::getenv("VEDEDUDA_PRESENT_AREA");
    const int file = path ? open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (file < 0) return nullptr;
    void* at = ftruncate(file, sizeof(Counts)) == 0
                   ? mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                   : MAP_FAILED;
    close(file);
    return at == MAP_FAILED ? nullptr : static_cast<Counts*>(at);
  }();
  return counts;
}

void Count(int width, int height) {
  if (Counts* counts = Mapped()) {
    ++counts->rectangles;
    counts->pixels += static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  }
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  for (int i = 0; i < count; ++i) Count(rects[i].w, rects[i].h);
  return Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects")(
      window, rects, count);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  Count(width, height);
  return Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window);
}
