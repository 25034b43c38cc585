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
#include <cstdlib>
#include <span>

#include "platform/desktop/quiet_errors.h"
#include "platform/identity.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// Storage of the converted sound: up to kFixedFrames in static storage
// (every sound of the game is far shorter, so playing takes nothing from
// the heap; the pages cost memory only as far as a sound reaches), longer
// ones (a player's own file) in `longer`, from the system, kept for the
// next one as long.
constexpr size_t kFixedFrames = size_t{64} * 1024;
int16_t fixedFrames[kFixedFrames];
struct Longer {
  int16_t* frames = nullptr;
  size_t room = 0;  // frames
} longer;
constexpr Uint32 kQuietBeforeClosing = 2000;  // ms: a quick next sound finds the device open

// The whole audio state, reset in one statement.
struct SdlAudio {
  struct Device {
    SDL_AudioDeviceID id = 0;  // 0: none open
    int rate = 0;              // samples a second it was opened at
  } device;
  bool silent = false;         // no device could be opened: none is asked for again
  std::span<int16_t> samples;  // the converted sound, in fixedFrames or longer
  bool quiet = false;          // quietSince is known
  Uint32 quietSince = 0;       // SDL ms: when the last sound ended or will end
};
SdlAudio audio;

void CloseDevice() {
  if (audio.device.id) SDL_CloseAudioDevice(audio.device.id);
  audio.device = {};
}

bool OpenDevice(int rate) {
  // The sound library prints a screenful when there is no card, and the
  // one line below says all the player needs.
  const QuietErrors hushed;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  CloseDevice();
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id) audio.device = {id, rate};
  return id != 0;
}

bool EnsureDevice(int rate) {
  if (audio.device.id && audio.device.rate == rate) return true;
  if (audio.silent) return false;
  if (OpenDevice(rate)) return true;
  audio.silent = true;
  std::fprintf(stderr, "%s: no sound device (%s); playing without sound\n", CurrentIdentity().name,
               SDL_GetError());
  return false;
}

// Room for the frames of a sound, null when the system has none.
int16_t* RoomFor(size_t frames) {
  if (frames <= kFixedFrames) return fixedFrames;
  if (frames > longer.room) {
    void* grown = std::realloc(longer.frames, frames * sizeof(int16_t));
    if (!grown) return nullptr;
    longer = {static_cast<int16_t*>(grown), frames};
  }
  return longer.frames;
}

// 8-bit unsigned or 16-bit signed PCM, one or two channels, to 16-bit mono.
bool Convert(const SoundData& sound) {
  const int bytesPerSample = sound.bitsPerSample / 8;
  if ((sound.bitsPerSample != 8 && sound.bitsPerSample != 16) || sound.channels < 1 ||
      sound.channels > 2)
    return false;
  const size_t frameBytes =
      static_cast<size_t>(bytesPerSample) * static_cast<size_t>(sound.channels);
  const size_t frames = sound.bytes / frameBytes;
  int16_t* room = RoomFor(frames);
  if (!room) return false;
  audio.samples = std::span(room, frames);
  for (size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < sound.channels; ++c) {
      const uint8_t* p = sound.samples + f * frameBytes + static_cast<size_t>(c * bytesPerSample);
      sum += bytesPerSample == 1 ? (p[0] - 128) * 256 : static_cast<int16_t>(p[0] | (p[1] << 8));
    }
    audio.samples[f] = static_cast<int16_t>(sum / sound.channels);
  }
  return frames > 0;
}

}  // namespace

void SdlPlaySound(const SoundData& sound) {
  if (!sound.samples || sound.bytes == 0 || sound.rate < 1000 || sound.rate > 192000) return;
  if (!Convert(sound) || !EnsureDevice(sound.rate)) return;
  const SDL_AudioDeviceID id = audio.device.id;
  SDL_ClearQueuedAudio(id);
  SDL_QueueAudio(id, audio.samples.data(),
                 static_cast<Uint32>(audio.samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(id, 0);
  audio.quiet = false;
}

void SdlStopSound() {
  if (audio.device.id) SDL_ClearQueuedAudio(audio.device.id);
}

int SdlSettleAudio(Uint32 now) {
  if (!audio.device.id) return -1;
  if (const Uint32 queued = SDL_GetQueuedAudioSize(audio.device.id); queued > 0) {
    // Still playing: the quiet begins when the queue should run dry, so a
    // wait that sleeps through the sound closes the device two seconds
    // after it ends, not two seconds after this look.
    const auto playingMs =
        static_cast<Uint32>(static_cast<uint64_t>(queued / 2u) * 1000u /
                            static_cast<uint64_t>(audio.device.rate));  // 16-bit mono
    audio.quiet = true;
    audio.quietSince = now + playingMs;
  } else if (!audio.quiet) {
    audio.quiet = true;
    audio.quietSince = now;
  }
  const auto sinceQuiet =
      static_cast<int32_t>(now - audio.quietSince);  // below 0 while the sound plays
  if (sinceQuiet < static_cast<int32_t>(kQuietBeforeClosing))
    return static_cast<int>(static_cast<int32_t>(kQuietBeforeClosing) - sinceQuiet);
  CloseDevice();
  return -1;
}

uint32_t SdlAudioDevice() { return audio.device.id; }

void SdlCloseAudio() {
  CloseDevice();
  audio = {};
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
