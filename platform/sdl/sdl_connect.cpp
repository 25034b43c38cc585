// Reaching the desktop. Only video drivers that show the player a window
// are used (X11, and Wayland where SDL has it); SDL's offscreen and dummy
// drivers would let the program run on with nothing on the screen. A
// connection that fails is tried again for a moment, since a busy X server
// refuses one now and then; after that the failure is told on one line of
// standard error, and the caller ends the program.
#include <SDL.h>
#include <errno.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr std::array<std::string_view, 2> kWindowDrivers{"x11", "wayland"};
constexpr int kPatienceMs = 600;  // the program ends within a second all the same
constexpr int kPauseMs = 50;

bool IsWindowDriver(std::string_view name) {
  for (std::string_view driver : kWindowDrivers)
    if (name.size() == driver.size() &&
        SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0)
      return true;
  return false;
}

void AddToList(std::string& list, std::string_view name) {
  if (!list.empty()) list += ',';
  list += name;
}

// The window drivers of the user's SDL_VIDEODRIVER list, in its order, or
// all of them when it names none.
std::string DriverList() {
  std::string chosen;
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  for (std::string_view rest = wanted ? wanted : ""; !rest.empty();) {
    const size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    if (IsWindowDriver(name)) AddToList(chosen, name);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  if (!chosen.empty()) return chosen;
  for (std::string_view driver : kWindowDrivers) AddToList(chosen, driver);
  return chosen;
}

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

bool SdlConnect(bool (*attempt)(int, int), int width, int height) {
  const std::string drivers = DriverList();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  const uint64_t start = NowMs();
  for (;;) {
    if (attempt(width, height)) return true;
    if (NowMs() - start >= kPatienceMs) break;
    Pause(kPauseMs);
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on the desktop (DISPLAY=%s, drivers %s): %s\n",
               program_invocation_short_name, display ? display : "unset", drivers.c_str(),
               SDL_GetError());
  return false;
}
