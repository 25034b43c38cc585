#include "platform/services/channel_path.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/files.h"
#include "platform/identity.h"
#include "platform/wide_ascii.h"

namespace {

std::string sharedBase;  // a test's folder in the place of the temporary one; empty for none
constexpr const char* kSuffix = ".sock";
constexpr size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;
constexpr char kHex[] = "0123456789abcdef";

// A folder of ours that nobody else may write into (nor, with `privateOnly`, enter).
bool IsOwnClosedFolder(const struct stat& info, bool privateOnly) {
  const mode_t forbidden = privateOnly ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & forbidden) == 0;
}

void AppendHex(std::string* out, uint64_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out->push_back(kHex[(value >> shift) & 0xF]);
  }
}

void AppendEncoded(std::string* out, std::u16string_view name) {
  for (const char16_t c : name) {
    if (IsAsciiAlnum(c) || c == u'.') {
      out->push_back(static_cast<char>(c));
    } else {
      out->push_back('_');
      AppendHex(out, c, 4);
    }
  }
}

// FNV-1a over both names and the boundary between them.
uint64_t HashNames(std::u16string_view className, std::u16string_view title) {
  uint64_t hash = 0xcbf29ce484222325u;
  const auto mix = [&hash](char16_t c) {
    hash = (hash ^ (c & 0xFFu)) * 0x100000001b3u;
    hash = (hash ^ (c >> 8)) * 0x100000001b3u;
  };
  for (const char16_t c : className) mix(c);
  mix(u'\0');
  for (const char16_t c : title) mix(c);
  return hash;
}

// "<name>-", which begins each name the program puts in a shared folder.
std::string Prefix() { return std::string(CurrentIdentity().name) + "-"; }

}  // namespace

std::string PrivateFolderUnder(const std::string& base) {
  std::string folder = base + "/" + Prefix() + std::to_string(getuid());
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {};
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !IsOwnClosedFolder(info, true)) return {};
  return folder;
}

namespace {

// $XDG_CACHE_HOME, or ~/.cache, made when missing; empty without a home.
std::string CacheBase() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* user = getpwuid(getuid());
      home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    base = std::string(home) + "/.cache";
  }
  if (mkdir(base.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {};
  return base;
}

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && runtime[0] == '/' && stat(runtime, &info) == 0 && IsOwnClosedFolder(info, false)) {
    return runtime;
  }
  return {};
}

std::string CacheFolder() {
  const std::string cache = CacheBase();
  return cache.empty() ? std::string() : PrivateFolderUnder(cache);
}

}  // namespace

namespace {

// The folder of temporary files the lock's private folder is made in: a
// test's own, else $TMPDIR when it is an absolute path, as for any other
// temporary file of the user's, else /tmp.
std::string SharedBase() {
  if (!sharedBase.empty()) return sharedBase;
  const char* temporary = std::getenv("TMPDIR");
  return temporary && temporary[0] == '/' ? temporary : "/tmp";
}

}  // namespace

void UseSharedFolder(const std::string& base) { sharedBase = base; }

std::string ChannelFolder(ChannelFolderKind kind) {
  switch (kind) {
    case ChannelFolderKind::Runtime:
      return RuntimeFolder();
    case ChannelFolderKind::Shared:
      return PrivateFolderUnder(SharedBase());
    case ChannelFolderKind::Cache:
      return CacheFolder();
    case ChannelFolderKind::Data:
      return MadeDataFolder();  // the player's own, which the state file is written into anyway
  }
  return {};
}

std::string UserRuntimeFolderWith(const std::string& base) {
  if (std::string runtime = RuntimeFolder(); !runtime.empty()) return runtime;
  // Anybody may plant the name under /tmp first; the user's own cache folder
  // is the place nobody else can take.
  if (std::string folder = PrivateFolderUnder(base); !folder.empty()) return folder;
  return CacheFolder();
}

std::string UserRuntimeFolder() { return UserRuntimeFolderWith(SharedBase()); }

std::string LockPathFor(const std::string& socketPath) {
  const std::string_view suffix = kSuffix;
  std::string path = socketPath;
  if (path.size() >= suffix.size() &&
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    path.resize(path.size() - suffix.size());
  }
  return path + ".lock";
}

std::string ChannelPathIn(const std::string& folder, std::u16string_view className,
                          std::u16string_view title) {
  if (folder.empty()) return {};
  std::string path = folder + "/" + Prefix();
  AppendEncoded(&path, className);
  path.push_back('-');
  AppendEncoded(&path, title);
  path += kSuffix;
  if (path.size() <= kMaxSocketPath) return path;
  path = folder + "/" + Prefix();
  AppendHex(&path, HashNames(className, title), 16);
  path += kSuffix;
  return path.size() <= kMaxSocketPath ? path : std::string();
}

std::string ChannelPath(std::u16string_view className, std::u16string_view title) {
  return ChannelPathIn(UserRuntimeFolder(), className, title);
}
