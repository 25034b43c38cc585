// A backend that only logs what the layer asked of it: sounds, stops,
// processes started and raise requests.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

struct PlayedSound {
  std::vector<uint8_t> samples;
  int rate;
  int bitsPerSample;
  int channels;
  std::u16string name;  // "" for a numbered resource
};

struct BackendLog {
  std::vector<PlayedSound> sounds;
  int stops = 0;
  std::vector<std::vector<std::string>> processes;  // argv of each start
  bool startSucceeds = true;
  std::atomic<int> raises{0};  // posted from the listener thread
  std::string lastToken;       // written before raises is counted
};

extern BackendLog backendLog;
extern const Backend fakeBackend;

void ResetBackendLog();
// Waits up to a few seconds for the listener thread to post `count` raises.
bool WaitForRaises(int count);
