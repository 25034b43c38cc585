// sndPlaySoundW and PlaySoundW. Sounds come from wave files of the data
// folder, from WAVE resources of the program, or, for the system sound
// "Critical.wav", from the layer itself. Playing is always asynchronous; the
// backend cuts off the sound that still plays when it is handed a new one.
// A file is read and decoded once and kept while its size and time stay
// the same, so a cue costs one look at the file, however large it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// The files kept decoded: as many as a program has sounds of its own.
constexpr size_t kKeptFiles = 6;

// A file as it was read: which file, and the time and size it had then.
struct FileVersion {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
};

// All zeros is a free slot, so the table stays in zeroed storage; sounds
// are played from the game thread only, and the backend copies what it
// keeps.
struct KeptFile {
  bool inUse;
  bool playable;
  FileVersion version;
  char path[kHostPathBytes];
  SoundData sound;  // points into image
  uint8_t image[kMaxWaveBytes];
};

KeptFile keptFiles[kKeptFiles];
size_t nextReplaced = 0;

bool IsCriticalSound(std::u16string_view name) {
  if (StartsWithIgnoringCase(name, kDeviceFolder)) name.remove_prefix(kDeviceFolder.size());
  return EqualsIgnoringCase(name, kCriticalName);
}

bool Play(const SoundData& sound, LPCWSTR name) {
  const Backend& backend = CurrentBackend();
  if (!backend.playSound) return false;
  SoundData named = sound;
  named.name = name;
  backend.playSound(named);
  return true;
}

bool PlayCritical() { return Play(CriticalSound(), kCriticalName.data()); }

bool PlayImage(std::span<const uint8_t> image, LPCWSTR name) {
  SoundData sound{};
  return ParseWave(image, &sound) && Play(sound, name);
}

FileVersion VersionOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool SameVersion(const FileVersion& a, const FileVersion& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

// A regular file of at most kMaxWaveBytes: anything larger is refused unread.
bool MayPlay(const struct stat& info) {
  return S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) <= kMaxWaveBytes;
}

KeptFile& SlotFor(const char* path) {
  for (KeptFile& file : keptFiles)
    if (file.inUse && std::strcmp(file.path, path) == 0) return file;
  for (KeptFile& file : keptFiles)
    if (!file.inUse) return file;
  KeptFile& replaced = keptFiles[nextReplaced];
  nextReplaced = (nextReplaced + 1) % kKeptFiles;
  return replaced;
}

// Reads and decodes the file into `file`; a file that cannot be read is
// not kept, so that the next cue tries again.
void ReadInto(KeptFile& file, const char* path) {
  file.inUse = false;
  // O_NONBLOCK keeps a FIFO planted under the name from stalling the game.
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  size_t total = 0;
  bool whole = fstat(fd, &info) == 0 && MayPlay(info);
  while (whole && total < kMaxWaveBytes) {
    const ssize_t got = read(fd, file.image + total, kMaxWaveBytes - total);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0) whole = false;
    if (got > 0) total += static_cast<size_t>(got);
  }
  close(fd);
  if (!whole) return;
  std::memcpy(file.path, path, std::strlen(path) + 1);
  file.version = VersionOf(info);
  file.sound = SoundData{};
  file.playable = ParseWave({file.image, total}, &file.sound);
  file.inUse = true;
}

// The decoded sound of a file of the data folder, read again only when it
// changed; null when it cannot be played.
const SoundData* DataFileSound(LPCWSTR name) {
  char path[kHostPathBytes];
  struct stat info {};
  if (!HostPathTo(name, path) || stat(path, &info) != 0 || !MayPlay(info)) return nullptr;
  KeptFile& file = SlotFor(path);
  if (!file.inUse || !SameVersion(file.version, VersionOf(info))) ReadInto(file, path);
  return file.inUse && file.playable ? &file.sound : nullptr;
}

bool PlayDataFile(LPCWSTR name) {
  const SoundData* sound = DataFileSound(name);
  return sound != nullptr && Play(*sound, name);
}

BOOL PlayNamedSound(LPCWSTR name, UINT flags) {
  const bool played = IsCriticalSound(WideView(name)) ? PlayCritical() : PlayDataFile(name);
  if (played) return TRUE;
  if (flags & SND_NODEFAULT) return FALSE;
  return PlayCritical() ? TRUE : FALSE;
}

// A missing or damaged resource stays silent whatever the flags: the program
// asks for its own sounds, and a beep in their place would say something else.
BOOL PlayResource(LPCWSTR name, HMODULE module) {
  const HRSRC resource = FindResourceW(module, name, kWaveType);
  if (!resource) return FALSE;
  const auto* data = static_cast<const uint8_t*>(LoadResource(module, resource));
  if (!data) return FALSE;
  return PlayImage({data, SizeofResource(module, resource)}, name) ? TRUE : FALSE;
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
