#include "platform/desktop/desktop_clock.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

DWORD DesktopNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<DWORD>(static_cast<uint64_t>(t.tv_sec) * 1000u +
                            static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

void DesktopSleep(DWORD milliseconds) {
  timespec t{static_cast<time_t>(milliseconds / 1000),
             static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal cuts nanosleep short and leaves the remaining time in t, so the loop sleeps only
  // that.
  while (nanosleep(&t, &t) != 0) {
  }
}

// The kernel's random bytes; where it gives none (a kernel older than the
// call), the nanoseconds of the wall clock and the process number, which
// two starts hardly ever share.
DWORD DesktopSeed() {
  DWORD seed = 0;
  ssize_t got = -1;
  do {
    got = getrandom(&seed, sizeof seed, 0);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof seed)) return seed;
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<DWORD>(static_cast<uint64_t>(t.tv_sec) * 1000000000u +
                            static_cast<uint64_t>(t.tv_nsec)) ^
         static_cast<DWORD>(getpid());
}
