// sndPlaySoundW and PlaySoundW. Sounds come from wave files of the data
// folder, from WAVE resources of the program, or, for the system sound
// "Critical.wav", from the layer itself. Playing is always asynchronous; the
// backend cuts off the sound that still plays when it is handed a new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/services/critical_sound.h"
#include "platform/services/wave.h"
#include "platform/system.h"
#include "platform/wide_ascii.h"

namespace {

constexpr std::u16string_view kCriticalName = u"Critical.wav";
constexpr std::u16string_view kDeviceFolder = u"\\Windows\\";
constexpr LPCWSTR kWaveType = u"WAVE";

// One buffer for every file read: sounds are played from the game thread
// only, and the backend copies what it keeps.
uint8_t fileImage[kMaxWaveBytes];

bool IsCriticalSound(std::u16string_view name) {
  if (StartsWithIgnoringCase(name, kDeviceFolder)) name.remove_prefix(kDeviceFolder.size());
  return EqualsIgnoringCase(name, kCriticalName);
}

bool Play(const SoundData& sound) {
  const Backend& backend = CurrentBackend();
  if (!backend.playSound) return false;
  backend.playSound(sound);
  return true;
}

bool PlayImage(std::span<const uint8_t> image) {
  SoundData sound{};
  return ParseWave(image, &sound) && Play(sound);
}

// The whole of a regular file of at most kMaxWaveBytes, or an empty span.
std::span<const uint8_t> ReadWaveFile(const char* path) {
  // O_NONBLOCK keeps a FIFO planted under the name from stalling the game.
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat info {};
  size_t total = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uintmax_t>(info.st_size) <= kMaxWaveBytes) {
    while (total < kMaxWaveBytes) {
      const ssize_t got = read(fd, fileImage + total, kMaxWaveBytes - total);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
  }
  close(fd);
  return {fileImage, total};
}

bool PlayDataFile(LPCWSTR name) {
  char path[kHostPathBytes];
  return HostPathTo(name, path) && PlayImage(ReadWaveFile(path));
}

BOOL PlayNamedSound(LPCWSTR name, UINT flags) {
  const bool played = IsCriticalSound(WideView(name)) ? Play(CriticalSound()) : PlayDataFile(name);
  if (played) return TRUE;
  if (flags & SND_NODEFAULT) return FALSE;
  return Play(CriticalSound()) ? TRUE : FALSE;
}

// A missing or damaged resource stays silent whatever the flags: the program
// asks for its own sounds, and a beep in their place would say something else.
BOOL PlayResource(LPCWSTR name, HMODULE module) {
  const HRSRC resource = FindResourceW(module, name, kWaveType);
  if (!resource) return FALSE;
  const auto* data = static_cast<const uint8_t*>(LoadResource(module, resource));
  if (!data) return FALSE;
  return PlayImage({data, SizeofResource(module, resource)}) ? TRUE : FALSE;
}

BOOL StopSound() {
  const Backend& backend = CurrentBackend();
  if (backend.stopSound) backend.stopSound();
  return TRUE;
}

}  // namespace

BOOL sndPlaySoundW(LPCWSTR name, UINT flags) {
  if (!name) return StopSound();
  return PlayNamedSound(name, flags);
}

BOOL PlaySoundW(LPCWSTR name, HMODULE module, DWORD flags) {
  if (!name) return StopSound();
  if ((flags & SND_RESOURCE) == SND_RESOURCE) return PlayResource(name, module);
  return PlayNamedSound(name, flags);
}
