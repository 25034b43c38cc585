// Where the single-copy channel of a window lives: a Unix-domain socket in
// the user's runtime folder, named for the window's class and title.
#pragma once
#include <string_view>

#include "platform/host_text.h"

// The folders a name's lock and socket may lie in, in the order tried: a
// name whose lock cannot be taken in one folder (the folder is not safe, or
// something other than a lock lies at the lock's path) goes to the next.
enum class ChannelFolderKind {
  Runtime,  // $XDG_RUNTIME_DIR, when an absolute folder of the user that nobody else may write to
  Shared,   // the private folder under $TMPDIR, by default /tmp
  Cache,    // the private folder under $XDG_CACHE_HOME, by default ~/.cache, made when missing
  Data,     // the data folder of the program's files, made when missing
};
inline constexpr ChannelFolderKind kChannelFolders[] = {
    ChannelFolderKind::Runtime, ChannelFolderKind::Shared, ChannelFolderKind::Cache,
    ChannelFolderKind::Data};
// The folder of that kind; empty when it cannot be had safely.
HostText ChannelFolder(ChannelFolderKind kind);

// The first that is safe of the runtime folder, the private folder under
// $TMPDIR (by default /tmp) and the private folder under the user's cache
// folder, which nobody else can take from the user. Empty when none of
// them can be had.
HostText UserRuntimeFolder();
// The same with another folder in the place of $TMPDIR, for tests.
HostText UserRuntimeFolderWith(std::string_view sharedBase);
// Another folder in the place of $TMPDIR from now on, so that a test and
// the copies it starts never meet the user's own; empty gives it back.
void UseSharedFolder(std::string_view base);

// <base>/<name>-<uid>, the program's name (platform/identity.h), made with mode 0700 when missing.
// Empty when the name is taken by anything but a real folder of the user closed to others (a
// symlink, another user's folder, a folder others may enter).
HostText PrivateFolderUnder(std::string_view base);

// The socket path for a class and title in a folder; empty for no folder.
// The lock that claims the name lies beside it (LockPathFor). Characters
// other than ASCII letters, digits and '.' are written as _XXXX, so that
// different names never share a path; a name too long for a socket address
// is replaced by a hash of it, and empty when even that is too long.
HostText ChannelPathIn(std::string_view folder, std::u16string_view className,
                       std::u16string_view title);
// The socket path in the user's runtime folder (UserRuntimeFolder).
HostText ChannelPath(std::u16string_view className, std::u16string_view title);
// The lock file beside a socket path: the same name ending in ".lock".
HostText LockPathFor(std::string_view socketPath);
