// The backend in use, which a program names at its start: the game's main
// the desktop one (the native Wayland backend or the SDL2 one on X11,
// chosen as the window opens), tests and tools the headless one. A program
// that draws or waits before naming one is stopped with a message, not run
// on a guess.
#include "platform/backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Read by the copy channel's listener thread too (postRaise); set again
// when the desktop backend chooses the one whose window opened.
std::atomic<const Backend*> current{nullptr};

}  // namespace

void UseBackend(const Backend* backend) { current = backend; }

const Backend& CurrentBackend() {
  const Backend* backend = current.load();
  if (!backend) {
    std::fputs("No backend in use: a program calls UseBackend (or StartHeadless) first.\n", stderr);
    std::abort();
  }
  return *backend;
}
