// The web backend's sound: 8- or 16-bit PCM made into samples for Web
// Audio, one sound at a time, each cutting off the one before. The page
// starts its audio at the player's first tap or key, as browsers require.
#include <cstring>
#include <vector>

#include "platform/web/web_internal.h"

namespace {

std::vector<float> samples;  // interleaved, -1 .. 1

float Sample(const uint8_t* at, int bits) {
  if (bits == 8) return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
  int16_t v = 0;
  std::memcpy(&v, at, sizeof v);  // little-endian, as the wave file and the browser
  return static_cast<float>(v) / 32768.0f;
}

}  // namespace

void WebPlaySound(const SoundData& sound) {
  if ((sound.bitsPerSample != 8 && sound.bitsPerSample != 16) || sound.channels < 1 ||
      sound.rate <= 0)
    return;
  const size_t width = static_cast<size_t>(sound.bitsPerSample / 8);
  const size_t count = sound.bytes / width;
  const size_t frames = count / static_cast<size_t>(sound.channels);
  if (frames == 0) return;
  samples.resize(frames * static_cast<size_t>(sound.channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = Sample(sound.samples + i * width, sound.bitsPerSample);
  web_play_sound(samples.data(), static_cast<int>(frames), sound.channels, sound.rate);
}

void WebStopSound() { web_stop_sound(); }
