// Reaching the desktop. Only video drivers that show the player a window
// are used (X11, and Wayland where SDL has it); SDL's offscreen and dummy
// drivers would let the program run on with nothing on the screen. Each
// driver of the list is tried in turn, and a window that cannot show a
// picture counts as a driver that failed. A connection that fails is tried
// again for a moment, since a busy X server refuses one now and then;
// after that the failure is told on one line of standard error, and the
// caller ends the program. What the Wayland libraries print during an
// attempt that fails is not shown: that one line says it.
#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/identity.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr std::array<const char*, 2> kWindowDrivers{"x11", "wayland"};
constexpr size_t kWayland = 1;
constexpr int kPatienceMs = 600;  // the program ends within a second all the same
constexpr int kPauseMs = 50;

struct DriverList {
  std::array<size_t, kWindowDrivers.size()> order{};  // indexes into kWindowDrivers
  size_t count = 0;
};

void Add(DriverList& list, size_t driver) {
  for (size_t i = 0; i < list.count; ++i)
    if (list.order[i] == driver) return;
  list.order[list.count++] = driver;
}

void AddNamed(DriverList& list, std::string_view name) {
  for (size_t i = 0; i < kWindowDrivers.size(); ++i) {
    const std::string_view driver = kWindowDrivers[i];
    if (name.size() == driver.size() &&
        SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0)
      Add(list, i);
  }
}

// The window drivers of the user's SDL_VIDEODRIVER list, in its order, or
// all of them when it names none.
DriverList ChosenDrivers() {
  DriverList chosen;
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  for (std::string_view rest = wanted ? wanted : ""; !rest.empty();) {
    const size_t comma = rest.find(',');
    AddNamed(chosen, rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  if (chosen.count == 0)
    for (size_t i = 0; i < kWindowDrivers.size(); ++i) Add(chosen, i);
  return chosen;
}

std::string Names(const DriverList& list) {
  std::string names;
  for (size_t i = 0; i < list.count; ++i) {
    if (i > 0) names += ',';
    names += kWindowDrivers[list.order[i]];
  }
  return names;
}

// The Wayland client library writes to standard error when it cannot even
// name the compositor's socket, and SDL asks it again on every attempt; so
// the socket is looked for here first, as the library would name it.
bool WaylandCompositorListed() {
  if (std::getenv("WAYLAND_SOCKET")) return true;  // a connection handed over by the launcher
  const char* display = std::getenv("WAYLAND_DISPLAY");
  std::string path;
  if (display && display[0] == '/') {
    path = display;
  } else {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    path = runtime;
    path += '/';
    path += display && display[0] ? display : "wayland-0";
  }
  struct stat info {};
  return path.size() < sizeof(sockaddr_un::sun_path) && stat(path.c_str(), &info) == 0 &&
         S_ISSOCK(info.st_mode);
}

// Standard error held in memory around a Wayland attempt: the Wayland
// libraries SDL loads (the window frame's among them) write their own
// lines there. They reach the terminal after an attempt that opened the
// window, as they would have; after one that failed, the program's own
// line says why.
struct HeldStderr {
  int saved = -1;
  int held = -1;
};

HeldStderr HoldStderr() {
  std::fflush(stderr);
  const int held = memfd_create("held-stderr", MFD_CLOEXEC);
  if (held < 0) return {};
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved < 0 || dup2(held, STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    close(held);
    return {};
  }
  return {saved, held};
}

// Writes what the held file took to standard error.
void PassOn(int held) {
  std::array<char, 4096> buffer{};
  off_t at = 0;
  for (ssize_t n = 0; (n = pread(held, buffer.data(), buffer.size(), at)) > 0; at += n)
    if (write(STDERR_FILENO, buffer.data(), static_cast<size_t>(n)) != n) return;
}

void ReleaseStderr(const HeldStderr& h, bool passOn) {
  if (h.saved < 0) return;
  std::fflush(stderr);
  dup2(h.saved, STDERR_FILENO);
  close(h.saved);
  if (passOn) PassOn(h.held);
  close(h.held);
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

// One attempt on each driver in turn; each one's reason when none opens.
bool AttemptEach(const DriverList& drivers, SdlAttempt attempt, int width, int height,
                 std::array<std::string, kWindowDrivers.size()>& reasons) {
  for (size_t i = 0; i < drivers.count; ++i) {
    const size_t driver = drivers.order[i];
    if (driver == kWayland && !WaylandCompositorListed()) {
      reasons[driver] = "no compositor";
      continue;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kWindowDrivers[driver], SDL_HINT_OVERRIDE);
    SDL_ClearError();
    const HeldStderr held = driver == kWayland ? HoldStderr() : HeldStderr{};
    const bool opened = attempt(kWindowDrivers[driver], width, height);
    ReleaseStderr(held, opened);
    if (opened) return true;
    reasons[driver] = SDL_GetError();
  }
  return false;
}

}  // namespace

bool SdlConnect(SdlAttempt attempt, int width, int height) {
  const DriverList drivers = ChosenDrivers();
  std::array<std::string, kWindowDrivers.size()> reasons;
  const uint64_t start = NowMs();
  for (;;) {
    if (AttemptEach(drivers, attempt, width, height, reasons)) return true;
    if (NowMs() - start >= kPatienceMs) break;
    Pause(kPauseMs);
  }
  std::string why;
  for (size_t i = 0; i < drivers.count; ++i) {
    if (i > 0) why += "; ";
    why += kWindowDrivers[drivers.order[i]];
    why += ": ";
    why += reasons[drivers.order[i]];
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on the desktop (DISPLAY=%s, drivers %s): %s\n",
               CurrentIdentity().name, display ? display : "unset", Names(drivers).c_str(),
               why.c_str());
  return false;
}
