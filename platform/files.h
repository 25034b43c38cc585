// Files. Device paths are mapped to the user's data folder:
// "\Windows\<name>" and a bare "<name>" both stand for
// $XDG_DATA_HOME/<data folder>/<name>, the data folder the program's
// identity names (platform/identity.h); by default under ~/.local/share/,
// also when XDG_DATA_HOME is relative. A host absolute path ("/...") stands for itself.
// A name that is empty, has a "." or ".." component or names another device
// folder maps to nothing, and opening it gives INVALID_HANDLE_VALUE.
#pragma once
#include <cstddef>
#include <span>
#include "platform/host_text.h"
#include "platform/wintypes.h"

// The longest host path the layer handles, with its NUL.
constexpr size_t kHostPathBytes = kHostTextBytes;

// Opening for writing with CREATE_ALWAYS makes the folder if needed and writes
// a temporary file beside the target; CloseHandle flushes it to disk and
// renames it over the target, unless a write on the handle failed, in which
// case the target is left as it was, and then flushes the folder: FALSE when
// any of that failed. A target that is a symbolic link is followed: the
// temporary file and the rename are beside the file it leads to, and the
// link stays; a link that leads nowhere cannot be opened so. Each such
// opening also removes the temporary files of that target that a process
// killed during a save left behind (only one copy of the program runs, and
// it is its files' one writer). OPEN_EXISTING opens a regular file itself;
// with no access at all it opens whatever is there, only to show that it
// is (a link that leads nowhere is nothing). Handles other than a file's are
// refused (FALSE). A failure leaves its reason in errno.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads up to toRead bytes (fewer only at the end of the file) and sets *read;
// FALSE on an error, with *read the bytes read before it.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
BOOL CloseHandle(HANDLE handle);

// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL for a name that exists
// (a symbolic link counts as itself, whatever it points to), else
// INVALID_FILE_ATTRIBUTES.
DWORD GetFileAttributesW(LPCWSTR path);
// Renames a file; FALSE when either name maps to nothing, the file is not
// there, or the new name is taken: nothing is ever replaced.
BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName);

// The host path a device path stands for (UTF-8); empty when it maps to
// nothing or does not fit.
HostText HostPath(LPCWSTR devicePath);
// The same into a buffer, NUL-terminated, without touching the heap; false,
// and the buffer empty, when it maps to nothing or does not fit.
bool HostPathTo(LPCWSTR devicePath, std::span<char> out);
// The user's home folder: $HOME when absolute, else the user database's;
// null when neither is.
const char* HostHomeFolder();
// The data folder itself, made (mode 0700, as a save makes it) when missing;
// empty when it cannot be had.
HostText MadeDataFolder();
