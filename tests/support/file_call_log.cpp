/*
 * Puts a wrapper in front of four C library calls: each appends an entry to the shared log, then
 * makes the real call and returns its result unchanged. Flushes go through RecordFlush, which asks
 * the kernel what the descriptor stands for, and renames through RecordRename, which keeps the
 * names as passed. An entry is made before the call, so it shows what was asked for, not that it
 * succeeded.
 */
#include "tests/support/file_call_log.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

FileCallLog fileCallLog;

namespace {

// The path a descriptor was opened on, as the kernel names it.
std::string PathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t length = readlink(link, path, sizeof path);
  // readlink adds no closing null, so the returned length sets the string's end; a failure (-1)
  // gives an empty path.
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

void RecordFlush(int fd) {
  if (!fileCallLog.recording) return;
  struct stat info {};
  // A descriptor that fstat refuses is logged as a file.
  const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  fileCallLog.calls.push_back(
      {folder ? FileCall::Kind::FlushFolder : FileCall::Kind::FlushFile, PathOf(fd), {}});
}

void RecordRename(const char* from, const char* to) {
  if (fileCallLog.recording) fileCallLog.calls.push_back({FileCall::Kind::Rename, to, from});
}

}  // namespace

// The names the linker gives the wrapped calls (-Wl,--wrap=<name>).
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags);

int __wrap_fsync(int fd) {
  RecordFlush(fd);
  return __real_fsync(fd);
}

int __wrap_fdatasync(int fd) {
  RecordFlush(fd);
  return __real_fdatasync(fd);
}

int __wrap_rename(const char* from, const char* to) {
  RecordRename(from, to);
  return __real_rename(from, to);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
  // The folder descriptors and flags are not logged.
  RecordRename(from, to);
  return __real_renameat2(fromFolder, from, toFolder, to, flags);
}
}
// NOLINTEND(bugprone-reserved-identifier)
