// Where the single-copy channel of a window lives: a Unix-domain socket in
// the user's runtime folder, named for the window's class and title.
#pragma once
#include <string>
#include <string_view>

// $XDG_RUNTIME_DIR when it is an absolute folder of the user that nobody
// else may write to, otherwise the private folder under /tmp; empty when
// neither can be had.
std::string UserRuntimeFolder();

// <base>/vededuda-<uid>, made with mode 0700 when missing. Empty when the
// name is taken by anything but a real folder of the user closed to others
// (a symlink, another user's folder, a folder others may enter).
std::string PrivateFolderUnder(const std::string& base);

// The socket path for a class and title; empty when there is no runtime
// folder. Characters other than ASCII letters, digits and '.' are written as
// _XXXX, so that different names never share a path; a name too long for a
// socket address is replaced by a hash of it.
std::string ChannelPath(std::u16string_view className, std::u16string_view title);
