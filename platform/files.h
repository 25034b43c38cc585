// Files. Device paths are mapped to the user's data folder:
// "\Windows\<name>" and a bare "<name>" both stand for
// $XDG_DATA_HOME/vededuda/<name> (default ~/.local/share/vededuda/).
#pragma once
#include <string>
#include "platform/wintypes.h"

// Opening for writing with CREATE_ALWAYS makes the folder if needed and writes
// a temporary file beside the target; CloseHandle flushes it to disk and
// renames it over the target, unless a write on the handle failed, in which
// case the target is left as it was.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void* security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
BOOL CloseHandle(HANDLE handle);

// The host path a device path stands for (UTF-8); empty when it maps to nothing.
std::string HostPath(LPCWSTR devicePath);
