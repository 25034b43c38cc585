// The web backend's files: the file system of the page is memory, and the
// data folder's files are kept in the tab's local storage, which the
// browser writes as the call returns, outside the page: a tab closed or
// killed a moment after a save finds it at the next load. A save reaches
// the storage where it would reach the disk, when its folder is flushed
// after the rename (platform/files), so the storage holds only whole files.
#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/files/sync_call.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_internal.h"

namespace {

// A file's bytes are in memory already; its folder's flush keeps them all.
int KeepInStorage(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return -1;
  if (!S_ISDIR(info.st_mode)) return 0;
  if (web_storage_keep(fd) == 0) return 0;
  errno = ENOSPC;  // the storage is full or refused
  return -1;
}

}  // namespace

void StartWebStorage() {
  const HostText folder = MadeDataFolder();
  if (!TextEmpty(folder)) web_storage_restore(TextCStr(folder));
  UseSyncCall(KeepInStorage);
}
