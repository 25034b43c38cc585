// Inside the desktop backends: what the sleep watches for the game pads
// (desktop_pads.h), apart from it because the X11 side includes it beside
// the X client library's headers. The backend that sleeps in its own
// poll() watches these descriptors beside its connection and hands the
// pads their entries back after each sleep.
#pragma once
#include <poll.h>

#include <cstddef>
#include <span>

// Up to kMaxPadDescriptors: the watch of the folder where pad nodes
// appear, and each pad's node while the window has the focus.
constexpr size_t kMaxPadDescriptors = 5;
// Fills the first entries of fds with them; how many.
size_t PadsWatch(std::span<pollfd> fds);
// After every sleep, with the entries PadsWatch filled (none for a sleep
// that watched none): whether one of them woke it is noted.
void PadsAfterSleep(std::span<const pollfd> watched);
