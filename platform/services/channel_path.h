// Where the single-copy channel of a window lives: a Unix-domain socket in
// the user's runtime folder, named for the window's class and title.
#pragma once
#include <string>
#include <string_view>

// The folder of the user's single-copy sockets and locks, the first that
// is safe of: $XDG_RUNTIME_DIR when it is an absolute folder of the user
// that nobody else may write to; the private folder under /tmp; the private
// folder under the user's cache folder ($XDG_CACHE_HOME, by default
// ~/.cache, made when missing), which nobody else can take from the user.
// Empty when none of them can be had.
std::string UserRuntimeFolder();
// The same with another folder in the place of /tmp, for tests.
std::string UserRuntimeFolderWith(const std::string& sharedBase);

// <base>/vededuda-<uid>, made with mode 0700 when missing. Empty when the
// name is taken by anything but a real folder of the user closed to others
// (a symlink, another user's folder, a folder others may enter).
std::string PrivateFolderUnder(const std::string& base);

// The socket path for a class and title; empty when there is no runtime
// folder. The lock that claims the name lies beside it (LockPathFor). Characters other than ASCII
// letters, digits and '.' are written as _XXXX, so that different names never share a path; a name
// too long for a socket address is replaced by a hash of it.
std::string ChannelPath(std::u16string_view className, std::u16string_view title);
// The lock file beside a socket path: the same name ending in ".lock".
std::string LockPathFor(const std::string& socketPath);
