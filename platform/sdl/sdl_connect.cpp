// Reaching the X server. Only SDL's X11 driver is used: SDL's offscreen and
// dummy drivers would let the program run on with nothing on the screen,
// and a Wayland session is the native backend's (platform/wayland). A
// window that cannot show a picture counts as a failed attempt. A
// connection that fails is tried again for a moment, since a busy X server
// refuses one now and then; after that the caller is told why, and says so.
#include <SDL.h>
#include <errno.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int kPatienceMs = 600;  // the program ends within a second all the same
constexpr int kPauseMs = 50;

std::string failure;  // why the last connection failed

void Pause(int milliseconds) {
  timespec t{0, static_cast<long>(milliseconds) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

uint64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}

}  // namespace

bool SdlConnect(SdlAttempt attempt, int width, int height) {
  const uint64_t start = NowMs();
  for (;;) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_ClearError();
    if (attempt(width, height)) {
      failure.clear();
      return true;
    }
    failure = SDL_GetError();
    if (NowMs() - start >= kPatienceMs) break;
    Pause(kPauseMs);
  }
  if (failure.empty()) failure = "no window";
  return false;
}

const char* SdlConnectFailure() { return failure.empty() ? "not tried" : failure.c_str(); }
