// Files of the device layer on a POSIX host.
//
// Device paths name files in the user's data folder ("\Windows\<name>" or a
// bare "<name>"); a host absolute path names itself. A file created with
// CREATE_ALWAYS is written beside its target under a unique temporary name
// and only takes the target's place at CloseHandle, after it is on disk, so
// a crash at any moment leaves either the old file or the whole new one.
//
// Limits: at most kOpenFileSlots files are open at once; no sharing modes,
// no seeking. Depends on the C library's POSIX calls only.
#include "platform/files.h"
#include "platform/utf16.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kOpenFileSlots = 8;
constexpr mode_t kFolderMode = 0700;

struct OpenFile {
  int fd = -1;            // -1: the slot is free
  bool replacing = false; // written under `temporary`, renamed over `target` at close
  bool failed = false;    // a write failed: the replacement is thrown away
  std::string target;
  std::string temporary;
};

OpenFile openFiles[kOpenFileSlots];

constexpr size_t kTemporaryTail = 6;  // the XXXXXX of mkostemp

OpenFile* FileOf(HANDLE handle) {
  for (OpenFile& file : openFiles) {
    if (static_cast<HANDLE>(&file) == handle && file.fd >= 0) return &file;
  }
  return nullptr;
}

OpenFile* FreeSlot() {
  for (OpenFile& file : openFiles) {
    if (file.fd < 0) return &file;
  }
  return nullptr;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// $XDG_DATA_HOME/vededuda, or ~/.local/share/vededuda when XDG_DATA_HOME is
// unset, empty or relative (a relative one must be ignored); empty when
// there is no home folder either.
std::string DataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) {
    return std::string(xdg) + "/vededuda";
  }
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (!IsAbsolute(home)) return {};
  return std::string(home) + "/.local/share/vededuda";
}

bool IsSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

// A name inside the data folder: components split by either slash, none of
// them empty, "." or "..", so the name can never reach outside the folder.
bool AppendInsideName(std::u16string_view name, std::string& out) {
  if (name.empty()) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::u16string_view part = name.substr(start, end - start);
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

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// mkdir -p with the folder mode of private user data.
bool MakeFolders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (folder.size() > 1) {
    const std::string parent = ParentOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
  }
  return mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Only regular files are opened for reading: a FIFO or a device in the
// folder must not block or feed the program.
int OpenExisting(const std::string& path, DWORD access) {
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  if (!reads && !writes) return -1;
  const int mode = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  const int fd = open(path.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
      entry.substr(1, name.size()) != name || entry[1 + name.size()] != '.')
    return false;
  for (const char c : entry.substr(entry.size() - kTemporaryTail))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

bool IsOpenTemporary(const std::string& path) {
  for (const OpenFile& file : openFiles)
    if (file.fd >= 0 && file.replacing && file.temporary == path) return true;
  return false;
}

// What a save killed before its rename leaves: ".<name>.XXXXXX" files of
// ours beside the target, other than those this process has open.
void RemoveLeftovers(const std::string& folder, const std::string& target) {
  const std::string name = target.substr(target.rfind('/') + 1);
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = readdir(entries)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    const std::string path = (folder == "/" ? std::string() : folder) + "/" + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
        !IsOpenTemporary(path))
      unlink(path.c_str());
  }
  closedir(entries);
}

// A new private file beside the target: ".<name>.XXXXXX", made with O_EXCL
// and mode 0600.
int CreateReplacement(const std::string& target, std::string& temporary) {
  const std::string folder = ParentOf(target);
  if (!MakeFolders(folder)) return -1;
  RemoveLeftovers(folder, target);
  const std::string name = target.substr(target.rfind('/') + 1);
  temporary = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX";
  return mkostemp(temporary.data(), O_CLOEXEC);
}

bool FinishReplacement(OpenFile& file) {
  bool good = !file.failed && fsync(file.fd) == 0;
  good = close(file.fd) == 0 && good;
  good = good && rename(file.temporary.c_str(), file.target.c_str()) == 0;
  if (!good) {
    unlink(file.temporary.c_str());
    return false;
  }
  SyncFolder(ParentOf(file.target));
  return true;
}

}  // namespace

std::string HostPath(LPCWSTR devicePath) {
  if (devicePath == nullptr) return {};
  const std::u16string_view path(devicePath);
  std::string out;
  if (!path.empty() && path[0] == u'/') {
    return AppendUtf8Strict(path, out) ? out : std::string();
  }
  std::u16string_view name = path;
  if (StartsWithWindowsFolder(path)) {
    name = path.substr(std::u16string_view(u"\\Windows\\").size());
  } else if (!path.empty() && IsSeparator(path[0])) {
    return {};  // another device folder: nothing stands for it here
  }
  out = DataFolder();
  if (out.empty() || !AppendInsideName(name, out)) return {};
  return out;
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD /*share*/, void* /*security*/,
                   DWORD disposition, DWORD /*flags*/, HANDLE /*templateFile*/) {
  OpenFile* file = FreeSlot();
  if (file == nullptr) return INVALID_HANDLE_VALUE;
  std::string target = HostPath(path);
  if (target.empty()) return INVALID_HANDLE_VALUE;
  int fd = -1;
  std::string temporary;
  if (disposition == OPEN_EXISTING) {
    fd = OpenExisting(target, access);
  } else if (disposition == CREATE_ALWAYS && (access & GENERIC_WRITE) != 0) {
    fd = CreateReplacement(target, temporary);
  }
  if (fd < 0) return INVALID_HANDLE_VALUE;
  *file = OpenFile{fd, disposition == CREATE_ALWAYS, false, std::move(target), std::move(temporary)};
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

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written, void* /*overlapped*/) {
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
  const std::string host = HostPath(path);
  struct stat info {};
  if (host.empty() || lstat(host.c_str(), &info) != 0) return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName) {
  const std::string from = HostPath(existing);
  const std::string to = HostPath(newName);
  if (from.empty() || to.empty()) return FALSE;
  bool moved = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
  // A file system without the no-replace rename: a new link never replaces either.
  if (!moved && errno == EINVAL) moved = link(from.c_str(), to.c_str()) == 0 && unlink(from.c_str()) == 0;
  if (moved) SyncFolder(ParentOf(to));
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
  *file = OpenFile{};
  return good ? TRUE : FALSE;
}
