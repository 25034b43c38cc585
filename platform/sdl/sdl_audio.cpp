// Sound through SDL audio: the device is opened on first use at the
// sound's rate (again when a sound of another rate comes), 16-bit mono
// that SDL converts to what the hardware takes. A new sound clears what is
// still queued, so it cuts off the one before. An open device keeps a
// thread of SDL's waking for every buffer, silent or not, so the device is
// closed once it has had nothing to play for a while. Without a sound
// device the game plays silent: the sound libraries' complaints are kept
// off the terminal, one line says so, and no device is asked for again.
#include <SDL.h>
#include <cstdio>
#include <span>
#include <vector>

#include "platform/desktop/quiet_errors.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_AudioDeviceID device = 0;
int deviceRate = 0;
bool silent = false;  // no device could be opened: none is asked for again
// The converted sound: up to kFixedFrames in static storage (every sound of
// the game is far shorter, so playing takes nothing from the heap; the
// pages cost memory only as far as a sound reaches), longer ones in `longer`.
constexpr size_t kFixedFrames = 64 * 1024;
int16_t fixedFrames[kFixedFrames];
std::vector<int16_t> longer;
std::span<int16_t> samples;
constexpr Uint32 kQuietBeforeClosing = 2000;  // ms: a quick next sound finds the device open
bool quiet = false;  // quietSince is known: when the last sound ended or will end
Uint32 quietSince = 0;

bool OpenDevice(int rate) {
  // The sound library prints a screenful when there is no card, and the
  // one line below says all the player needs.
  const QuietErrors hushed;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (device) SDL_CloseAudioDevice(device);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  deviceRate = device ? rate : 0;
  return device != 0;
}

bool EnsureDevice(int rate) {
  if (device && deviceRate == rate) return true;
  if (silent) return false;
  if (OpenDevice(rate)) return true;
  silent = true;
  std::fprintf(stderr, "vededuda: no sound device (%s); playing without sound\n", SDL_GetError());
  return false;
}

// 8-bit unsigned or 16-bit signed PCM, one or two channels, to 16-bit mono.
bool Convert(const SoundData& sound) {
  const int bytesPerSample = sound.bitsPerSample / 8;
  if ((sound.bitsPerSample != 8 && sound.bitsPerSample != 16) || sound.channels < 1 ||
      sound.channels > 2)
    return false;
  const size_t frameBytes = static_cast<size_t>(bytesPerSample * sound.channels);
  const size_t frames = sound.bytes / frameBytes;
  if (frames <= kFixedFrames) {
    samples = std::span(fixedFrames, frames);
  } else {
    longer.resize(frames);
    samples = longer;
  }
  for (size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < sound.channels; ++c) {
      const uint8_t* p = sound.samples + f * frameBytes + static_cast<size_t>(c * bytesPerSample);
      sum += bytesPerSample == 1 ? (p[0] - 128) * 256 : static_cast<int16_t>(p[0] | (p[1] << 8));
    }
    samples[f] = static_cast<int16_t>(sum / sound.channels);
  }
  return frames > 0;
}

}  // namespace

void SdlPlaySound(const SoundData& sound) {
  if (!sound.samples || sound.bytes == 0 || sound.rate < 1000 || sound.rate > 192000) return;
  if (!Convert(sound) || !EnsureDevice(sound.rate)) return;
  SDL_ClearQueuedAudio(device);
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(device, 0);
  quiet = false;
}

void SdlStopSound() {
  if (device) SDL_ClearQueuedAudio(device);
}

int SdlSettleAudio(Uint32 now) {
  if (!device) return -1;
  if (const Uint32 queued = SDL_GetQueuedAudioSize(device); queued > 0) {
    // Still playing: the quiet begins when the queue should run dry, so a
    // wait that sleeps through the sound closes the device two seconds
    // after it ends, not two seconds after this look.
    const auto playingMs = static_cast<Uint32>(static_cast<uint64_t>(queued / 2u) * 1000u /
                                               static_cast<uint64_t>(deviceRate));  // 16-bit mono
    quiet = true;
    quietSince = now + playingMs;
  } else if (!quiet) {
    quiet = true;
    quietSince = now;
  }
  const auto sinceQuiet = static_cast<int32_t>(now - quietSince);  // below 0 while the sound plays
  if (sinceQuiet < static_cast<int32_t>(kQuietBeforeClosing))
    return static_cast<int>(static_cast<int32_t>(kQuietBeforeClosing) - sinceQuiet);
  SDL_CloseAudioDevice(device);
  device = 0;
  deviceRate = 0;
  return -1;
}

uint32_t SdlAudioDevice() { return device; }

void SdlCloseAudio() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  deviceRate = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
