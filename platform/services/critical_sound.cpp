// A high tone, a short rest and a lower tone, square waves whose ends are
// ramped so that they do not click. The samples are a constant table.
#include "platform/services/critical_sound.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int kRate = 8000;
constexpr size_t kHighPeriod = 8;    // samples: 1000 Hz
constexpr size_t kLowPeriod = 12;    // about 667 Hz
constexpr size_t kHighLength = 720;  // 90 ms
constexpr size_t kRestLength = 160;  // 20 ms
constexpr size_t kLowLength = 1120;  // 140 ms
constexpr size_t kLength = kHighLength + kRestLength + kLowLength;
constexpr size_t kRamp = 64;    // samples of fade in and out
constexpr int kAmplitude = 48;  // around the 8-bit midpoint 128
constexpr int kSilence = 128;

using Samples = std::array<uint8_t, kLength>;

constexpr void AddTone(Samples& out, size_t start, size_t length, size_t period) {
  for (size_t i = 0; i < length; ++i) {
    const size_t edge = std::min(i, length - 1 - i);
    const int level = edge < kRamp ? static_cast<int>(kAmplitude * edge / kRamp) : kAmplitude;
    const int sample = (i % period) < period / 2 ? kSilence + level : kSilence - level;
    out[start + i] = static_cast<uint8_t>(sample);
  }
}

constexpr Samples MakeBeep() {
  Samples samples{};
  samples.fill(kSilence);
  AddTone(samples, 0, kHighLength, kHighPeriod);
  AddTone(samples, kHighLength + kRestLength, kLowLength, kLowPeriod);
  return samples;
}

constexpr Samples kBeep = MakeBeep();

}  // namespace

SoundData CriticalSound() { return {kBeep.data(), kBeep.size(), kRate, 8, 1}; }
