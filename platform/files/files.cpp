// Files of the device layer on a POSIX host.
//
// Device paths name files in the user's data folder ("\Windows\<name>" or a
// bare "<name>"); a host absolute path names itself. A file created with
// CREATE_ALWAYS is written beside its target under a unique temporary name
// and only takes the target's place at CloseHandle, after it is on disk, so
// a crash at any moment leaves either the old file or the whole new one.
//
// Limits: at most kOpenFileSlots files are open at once; no sharing modes,
// no seeking; host paths of at most kHostPathBytes. Paths are built in
// fixed buffers, so opening, writing and closing take nothing from the heap.
// Depends on the C library's POSIX calls only.
#include "platform/files.h"
#include "platform/files/sync_call.h"
#include "platform/identity.h"
#include "platform/utf16.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int kOpenFileSlots = 8;
constexpr mode_t kFolderMode = 0700;

// All zeros is a free slot, so the table stays in zeroed storage.
struct OpenFile {
  bool inUse = false;
  int fd = 0;
  bool replacing = false;  // written under `temporary`, renamed over `target` at close
  bool failed = false;     // a write failed: the replacement is thrown away
  char target[kHostPathBytes] = {};
  char temporary[kHostPathBytes] = {};
};

OpenFile openFiles[kOpenFileSlots];
SyncCall syncCall = nullptr;  // null: fsync

int Sync(int fd) { return syncCall != nullptr ? syncCall(fd) : fsync(fd); }

constexpr size_t kTemporaryTail = 6;  // the XXXXXX of mkostemp

OpenFile* FileOf(HANDLE handle) {
  for (OpenFile& file : openFiles) {
    if (static_cast<HANDLE>(&file) == handle && file.inUse) return &file;
  }
  return nullptr;
}

OpenFile* FreeSlot() {
  for (OpenFile& file : openFiles) {
    if (!file.inUse) return &file;
  }
  return nullptr;
}

// A NUL-terminated path built in a fixed buffer; once something did not
// fit, it stays failed.
class PathBuilder {
 public:
  explicit PathBuilder(std::span<char> buffer) : out(buffer) { Terminate(); }
  PathBuilder& operator+=(char c) {
    if (good && length + 1 < out.size()) {
      out[length++] = c;
    } else {
      good = false;
    }
    Terminate();
    return *this;
  }
  PathBuilder& operator+=(std::string_view text) {
    for (char c : text) *this += c;
    return *this;
  }
  bool Good() const { return good && !out.empty(); }
  size_t Length() const { return length; }

 private:
  void Terminate() {
    if (!out.empty()) out[std::min(length, out.size() - 1)] = '\0';
  }
  std::span<char> out;
  size_t length = 0;
  bool good = true;
};

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// $XDG_DATA_HOME/<data folder>, or ~/.local/share/<data folder> when XDG_DATA_HOME is
// unset, empty or relative (a relative one must be ignored); false when
// there is no home folder either.
bool AppendDataFolder(PathBuilder& out) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) {
    out += xdg;
    out += '/';
    out += CurrentIdentity().dataFolder;
    return true;
  }
  const char* home = HostHomeFolder();
  if (home == nullptr) return false;
  out += home;
  out += "/.local/share/";
  out += CurrentIdentity().dataFolder;
  return true;
}

bool IsSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

// A name inside the data folder: components split by either slash, none of
// them empty, "." or "..", so the name can never reach outside the folder.
bool AppendInsideName(std::u16string_view name, PathBuilder& out) {
  if (name.empty()) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::u16string_view part(name.data() + start, end - start);
    if (part.empty() || part == u"." || part == u"..") return false;
    out += '/';
    if (!AppendUtf8Strict(part, out)) return false;
    start = end + 1;
  }
  return true;
}

bool StartsWithWindowsFolder(std::u16string_view path) {
  constexpr std::u16string_view prefix = u"\\windows\\";
  if (path.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t unit = path[i];
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    if (unit != prefix[i]) return false;
  }
  return true;
}

// Where the last component of a path begins (the slash before it).
size_t LastSlash(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path);
}

// Cuts a path at its last slash for as long as it lives: the parent folder
// ("/" for a file at the root), then the whole path again.
class ParentView {
 public:
  explicit ParentView(char* path) : text(path), cut(LastSlash(path)) {
    kept = text[cut == 0 ? 1 : cut];
    text[cut == 0 ? 1 : cut] = '\0';
  }
  ~ParentView() { text[cut == 0 ? 1 : cut] = kept; }
  ParentView(const ParentView&) = delete;
  ParentView& operator=(const ParentView&) = delete;
  const char* Path() const { return text; }

 private:
  char* text;
  size_t cut;
  char kept;
};

// mkdir -p with the folder mode of private user data; `folder` is changed
// on the way and put back.
bool MakeFolders(char* folder) {
  struct stat info {};
  if (stat(folder, &info) == 0) {
    if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
    return S_ISDIR(info.st_mode);
  }
  for (char* slash = std::strchr(folder + 1, '/');; slash = std::strchr(slash + 1, '/')) {
    if (slash != nullptr) *slash = '\0';
    const bool made = mkdir(folder, kFolderMode) == 0 || errno == EEXIST;
    if (slash == nullptr) return made;
    *slash = '/';
  }
}

// The folder's entries on disk: until then a rename in it may be lost.
bool SyncFolder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = Sync(fd) == 0;
  const int error = errno;
  close(fd);
  errno = error;
  return synced;
}

// Only regular files are opened for reading: a FIFO or a device in the
// folder must not block or feed the program. Without any access the file is
// only looked at, whatever it is, and a link that leads nowhere is no file.
int OpenExisting(const char* path, DWORD access) {
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  if (!reads && !writes) return open(path, O_PATH | O_CLOEXEC);
  const int mode = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  const int fd = open(path, mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != 1 + name.size() + 1 + kTemporaryTail || entry[0] != '.' ||
      std::string_view(entry.data() + 1, name.size()) != name || entry[1 + name.size()] != '.')
    return false;
  for (const char c :
       std::string_view(entry.data() + entry.size() - kTemporaryTail, kTemporaryTail))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

bool IsOpenTemporary(const char* path) {
  for (const OpenFile& file : openFiles)
    if (file.inUse && file.replacing && std::strcmp(file.temporary, path) == 0) return true;
  return false;
}

void RemoveIfLeftover(std::string_view folder, const char* entry) {
  char path[kHostPathBytes];
  PathBuilder built(path);
  built += folder;
  built += '/';
  built += entry;
  struct stat info {};
  if (built.Good() && lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
      !IsOpenTemporary(path))
    unlink(path);
}

// What a save killed before its rename leaves: ".<name>.XXXXXX" files of
// ours beside the target, other than those this process has open. The
// folder is read in a buffer of its own, so a save still takes nothing from
// the heap.
void RemoveLeftovers(char* target) {
  const size_t slash = LastSlash(target);
  const std::string_view name(target + slash + 1);
  ParentView folder(target);
  const int fd = open(folder.Path(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  alignas(dirent64) char entries[4096];
  for (ssize_t got;
       (got = getdents64(fd, reinterpret_cast<dirent64*>(entries), sizeof entries)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      if (IsTemporaryOf(entry->d_name, name))
        RemoveIfLeftover(std::string_view(target, slash), entry->d_name);
      at += entry->d_reclen;
    }
  }
  close(fd);
}

static_assert(PATH_MAX <= kHostPathBytes);

// A target that is a link becomes the file it leads to, so that the
// replacement lands there; false for a link that leads nowhere.
bool FollowLink(std::span<char, kHostPathBytes> target) {
  struct stat info {};
  if (lstat(target.data(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
  char resolved[PATH_MAX];
  if (realpath(target.data(), resolved) == nullptr) return false;
  std::memcpy(target.data(), resolved, std::strlen(resolved) + 1);
  return true;
}

// A new private file beside the target: ".<name>.XXXXXX", made with O_EXCL
// and mode 0600.
int CreateReplacement(OpenFile& file) {
  {
    ParentView folder(file.target);
    if (!MakeFolders(file.target)) return -1;
  }
  if (!FollowLink(file.target)) return -1;
  const size_t slash = LastSlash(file.target);
  RemoveLeftovers(file.target);
  PathBuilder temporary(file.temporary);
  temporary += std::string_view(file.target, slash);
  temporary += "/.";
  temporary += file.target + slash + 1;
  temporary += ".XXXXXX";
  if (!temporary.Good()) return -1;
  return mkostemp(file.temporary, O_CLOEXEC);
}

// The rename is only safe once the folder is on disk too: a folder that
// cannot be flushed makes a failed save, though the new file is in place.
bool FinishReplacement(OpenFile& file) {
  bool good = !file.failed && Sync(file.fd) == 0;
  good = close(file.fd) == 0 && good;
  good = good && rename(file.temporary, file.target) == 0;
  if (!good) {
    const int error = errno;  // what failed, for the caller to tell
    unlink(file.temporary);
    errno = error;
    return false;
  }
  ParentView folder(file.target);
  return SyncFolder(folder.Path());
}

}  // namespace

void UseSyncCall(SyncCall call) { syncCall = call; }

namespace {

bool BuildHostPath(std::u16string_view device, PathBuilder& path) {
  if (!device.empty() && device[0] == u'/') return AppendUtf8Strict(device, path);
  std::u16string_view name = device;
  if (StartsWithWindowsFolder(device)) {
    name.remove_prefix(std::u16string_view(u"\\Windows\\").size());
  } else if (!device.empty() && IsSeparator(device[0])) {
    return false;  // another device folder: nothing stands for it here
  }
  return AppendDataFolder(path) && AppendInsideName(name, path);
}

}  // namespace

const char* HostHomeFolder() {
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return IsAbsolute(home) ? home : nullptr;
}

bool HostPathTo(LPCWSTR devicePath, std::span<char> out) {
  PathBuilder path(out);
  const bool mapped = devicePath != nullptr && BuildHostPath(devicePath, path) && path.Good();
  if (!mapped && !out.empty()) out[0] = '\0';  // what was built so far names another file
  return mapped;
}

// Both built straight in the text's bytes.
HostText MadeDataFolder() {
  HostText folder;
  PathBuilder path(folder.bytes);
  if (!AppendDataFolder(path) || !path.Good() || !MakeFolders(folder.bytes.data())) return {};
  folder.length = path.Length();
  return folder;
}

HostText HostPath(LPCWSTR devicePath) {
  HostText path;
  if (HostPathTo(devicePath, path.bytes)) path.length = std::strlen(path.bytes.data());
  return path;
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD /*share*/, void* /*security*/,
                   DWORD disposition, DWORD /*flags*/, HANDLE /*templateFile*/) {
  OpenFile* file = FreeSlot();
  if (file == nullptr || !HostPathTo(path, file->target)) return INVALID_HANDLE_VALUE;
  file->temporary[0] = '\0';
  int fd = -1;
  if (disposition == OPEN_EXISTING) {
    fd = OpenExisting(file->target, access);
  } else if (disposition == CREATE_ALWAYS && (access & GENERIC_WRITE) != 0) {
    fd = CreateReplacement(*file);
  }
  if (fd < 0) return INVALID_HANDLE_VALUE;
  file->inUse = true;
  file->fd = fd;
  file->replacing = disposition == CREATE_ALWAYS;
  file->failed = false;
  return file;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void* /*overlapped*/) {
  if (read != nullptr) *read = 0;
  OpenFile* file = FileOf(handle);
  if (file == nullptr || (buffer == nullptr && toRead > 0)) return FALSE;
  auto* bytes = static_cast<char*>(buffer);
  DWORD done = 0;
  while (done < toRead) {
    const ssize_t got = ::read(file->fd, bytes + done, toRead - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (read != nullptr) *read = done;
      return FALSE;
    }
    if (got == 0) break;
    done += static_cast<DWORD>(got);
  }
  if (read != nullptr) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written,
               void* /*overlapped*/) {
  if (written != nullptr) *written = 0;
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return FALSE;
  if (buffer == nullptr && toWrite > 0) {
    file->failed = true;
    return FALSE;
  }
  const auto* bytes = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t put = ::write(file->fd, bytes + done, toWrite - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      file->failed = true;
      if (written != nullptr) *written = done;
      return FALSE;
    }
    done += static_cast<DWORD>(put);
  }
  if (written != nullptr) *written = done;
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  char host[kHostPathBytes];
  struct stat info {};
  if (!HostPathTo(path, host) || lstat(host, &info) != 0) return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

namespace {

// Renames, unless the new name is taken.
bool RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  // A file system without the no-replace rename: a new link never replaces either.
  return errno == EINVAL && link(from, to) == 0 && unlink(from) == 0;
#else
  // A C library without it (the page's, whose files in memory have this
  // program as their one writer): the name is looked at first.
  struct stat info {};
  if (lstat(to, &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from, to) == 0;
#endif
}

}  // namespace

BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName) {
  char from[kHostPathBytes];
  char to[kHostPathBytes];
  if (!HostPathTo(existing, from) || !HostPathTo(newName, to)) return FALSE;
  const bool moved = RenameNoReplace(from, to);
  if (moved) {
    ParentView folder(to);
    SyncFolder(folder.Path());  // moved either way: the name is taken
  }
  return moved ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return FALSE;
  bool good = true;
  if (file->replacing) {
    good = FinishReplacement(*file);
  } else {
    good = close(file->fd) == 0;
  }
  file->inUse = false;
  file->fd = 0;
  file->replacing = false;
  file->failed = false;
  return good ? TRUE : FALSE;
}
