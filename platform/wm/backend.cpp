// The backend in use. Until one is chosen, the program's default backend,
// else an inert one: no screen, a real clock, no input; a wait for ever
// ends the run, so that nothing hangs.
#include "platform/backend.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

DWORD InertNow() {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void InertSleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool InertWait(BackendEvent* event, int timeoutMs) {
  if (timeoutMs < 0) {
    *event = BackendEvent{BackendEvent::Kind::Quit};
    return true;
  }
  InertSleep(static_cast<DWORD>(timeoutMs));
  return false;
}

DWORD InertRandom() { return static_cast<DWORD>(std::random_device{}()); }

const Backend inertBackend = {
    .name = "inert",
    .open = [](int, int) { return true; },
    .close = [] {},
    .setTitle = [](const char*) {},
    .present = [](const Surface&, std::span<const RECT>) {},
    .waitEvent = InertWait,
    .now = InertNow,
    .sleep = InertSleep,
    .random = InertRandom,
    .playSound = [](const SoundData&) {},
    .stopSound = [] {},
    .startProcess = [](std::span<const char* const>) { return false; },
    .postRaise = [] {},
    .raiseWindow = [] {},
    .setIcon = nullptr,
    .allowClickThrough = nullptr,
};

const Backend* current = nullptr;

}  // namespace

void UseBackend(const Backend* backend) { current = backend; }

const Backend& CurrentBackend() {
  if (!current) current = DefaultBackend();
  if (!current) current = &inertBackend;
  return *current;
}
