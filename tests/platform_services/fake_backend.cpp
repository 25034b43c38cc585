/*
 * Stands in for a real backend by recording calls in the shared backendLog, which tests read back
 * and clear with ResetBackendLog between cases.
 */
#include "tests/platform_services/fake_backend.h"

#include <chrono>
#include <thread>

BackendLog backendLog;

namespace {

void PlaySound(const SoundData& sound) {
  // Copies the samples, so the entry outlives the caller's buffer. A numbered resource holds its
  // number in the pointer itself, which must not be read as text.
  backendLog.sounds.push_back({{sound.samples, sound.samples + sound.bytes},
                               sound.rate,
                               sound.bitsPerSample,
                               sound.channels,
                               IS_INTRESOURCE(sound.name) ? u"" : sound.name});
}

void StopSound() { ++backendLog.stops; }

bool StartProcess(std::span<const char* const> argv) {
  // Logged before the result is chosen, so a start told to fail still counts as one attempt.
  backendLog.processes.emplace_back(argv.begin(), argv.end());
  return backendLog.startSucceeds;
}

void PostRaise(const char* token) {
  backendLog.lastToken = token ? token : "";
  // The atomic increment comes last: a thread that sees the new count can then read the token.
  ++backendLog.raises;
}

}  // namespace

const Backend fakeBackend = {
    .name = "services-log",
    .open = nullptr,
    .close = nullptr,
    .setTitle = nullptr,
    .present = nullptr,
    .shownRow = nullptr,
    .waitEvent = nullptr,
    .now = nullptr,
    .sleep = nullptr,
    .random = nullptr,
    .playSound = PlaySound,
    .stopSound = StopSound,
    .startProcess = StartProcess,
    .postRaise = PostRaise,
    .raiseWindow = nullptr,
    .setIcon = nullptr,
    .allowClickThrough = nullptr,
};

void ResetBackendLog() {
  backendLog.sounds.clear();
  backendLog.stops = 0;
  backendLog.processes.clear();
  backendLog.startSucceeds = true;
  backendLog.raises = 0;
}

// The count is a running total since the last reset, so a second raise is awaited with 2; 0
// returns at once.
bool WaitForRaises(int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backendLog.raises.load() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
