/*
 * Answers time, sleep and seed requests straight from the system, with no state kept between
 * calls.
 */
#include "platform/desktop/desktop_clock.h"

#include <time.h>

#include <cstdint>
#include <random>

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

DWORD DesktopSeed() { return static_cast<DWORD>(std::random_device{}()); }
