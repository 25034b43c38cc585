#include "platform/services/channel_path.h"

#include <fcntl.h>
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

HostText sharedBase;  // a test's folder in the place of the temporary one; empty for none
constexpr std::string_view kSuffix = ".sock";
// One byte is kept for the terminating null, which matches the length AskChannel accepts.
constexpr size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;
constexpr char kHex[] = "0123456789abcdef";

// A folder of ours that nobody else may write into (nor, with `privateOnly`, enter).
bool IsOwnClosedFolder(const struct stat& info, bool privateOnly) {
  // Mode 0755 passes without privateOnly and fails with it; 0775 fails either way.
  const mode_t forbidden = privateOnly ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & forbidden) == 0;
}

void AppendHex(HostText& out, uint64_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    AppendChar(out, kHex[(value >> shift) & 0xF]);
}

void AppendEncoded(HostText& out, std::u16string_view name) {
  for (const char16_t c : name) {
    if (IsAsciiAlnum(c) || c == u'.') {
      AppendChar(out, static_cast<char>(c));
    } else {
      AppendChar(out, '_');
      AppendHex(out, c, 4);
    }
  }
}

// FNV-1a over both names and the boundary between them.
uint64_t HashNames(std::u16string_view className, std::u16string_view title) {
  uint64_t hash = 0xcbf29ce484222325u;
  // Low byte first by arithmetic, so the hash does not depend on the machine's byte order.
  const auto mix = [&hash](char16_t c) {
    hash = (hash ^ (c & 0xFFu)) * 0x100000001b3u;
    hash = (hash ^ (c >> 8)) * 0x100000001b3u;
  };
  for (const char16_t c : className) mix(c);
  // Without this step "ab" with "c" and "a" with "bc" would hash alike.
  mix(u'\0');
  for (const char16_t c : title) mix(c);
  return hash;
}

// "<folder>/<name>-", which begins each name the program puts in a shared folder.
HostText NamedIn(std::string_view folder) {
  return JoinedText(folder, "/", CurrentIdentity().name, "-");
}

}  // namespace

HostText PrivateFolderUnder(std::string_view base) {
  HostText folder = NamedIn(base);
  AppendNumber(folder, getuid());
  if (TextEmpty(folder)) return {};
  if (mkdir(TextCStr(folder), S_IRWXU) != 0 && errno != EEXIST) return {};
  struct stat info {};
  if (lstat(TextCStr(folder), &info) != 0 || !IsOwnClosedFolder(info, true)) return {};
  return folder;
}

namespace {

// $XDG_CACHE_HOME, or ~/.cache, made when missing; empty without a home.
HostText CacheBase() {
  HostText base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    base = JoinedText(cache);
  } else if (const char* home = HostHomeFolder()) {
    base = JoinedText(home, "/.cache");
  }
  if (TextEmpty(base) || (mkdir(TextCStr(base), S_IRWXU) != 0 && errno != EEXIST)) return {};
  return base;
}

HostText RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && runtime[0] == '/' && stat(runtime, &info) == 0 && IsOwnClosedFolder(info, false)) {
    return JoinedText(runtime);
  }
  return {};
}

HostText CacheFolder() {
  const HostText cache = CacheBase();
  return TextEmpty(cache) ? HostText{} : PrivateFolderUnder(TextView(cache));
}

// The folder of temporary files the lock's private folder is made in: a
// test's own, else $TMPDIR when it is an absolute path, as for any other
// temporary file of the user's, else /tmp.
std::string_view SharedBase() {
  if (!TextEmpty(sharedBase)) return TextView(sharedBase);
  const char* temporary = std::getenv("TMPDIR");
  return temporary && temporary[0] == '/' ? temporary : "/tmp";
}

}  // namespace

void UseSharedFolder(std::string_view base) { sharedBase = JoinedText(base); }

HostText ChannelFolder(ChannelFolderKind kind) {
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

HostText UserRuntimeFolderWith(std::string_view base) {
  if (HostText runtime = RuntimeFolder(); !TextEmpty(runtime)) return runtime;
  // Anybody may plant the name under /tmp first; the user's own cache folder
  // is the place nobody else can take.
  if (HostText folder = PrivateFolderUnder(base); !TextEmpty(folder)) return folder;
  return CacheFolder();
}

HostText UserRuntimeFolder() { return UserRuntimeFolderWith(SharedBase()); }

HostText LockPathFor(std::string_view socketPath) {
  if (socketPath.ends_with(kSuffix)) socketPath.remove_suffix(kSuffix.size());
  return JoinedText(socketPath, ".lock");
}

HostText ChannelPathIn(std::string_view folder, std::u16string_view className,
                       std::u16string_view title) {
  if (folder.empty()) return {};
  HostText path = NamedIn(folder);
  AppendEncoded(path, className);
  AppendChar(path, '-');
  AppendEncoded(path, title);
  AppendText(path, kSuffix);
  // Too long for a host text is too long for a socket address too.
  if (!TextEmpty(path) && path.length <= kMaxSocketPath) return path;
  path = NamedIn(folder);
  AppendHex(path, HashNames(className, title), 16);
  AppendText(path, kSuffix);
  return path.length <= kMaxSocketPath ? path : HostText{};
}

HostText ChannelPath(std::u16string_view className, std::u16string_view title) {
  return ChannelPathIn(TextView(UserRuntimeFolder()), className, title);
}
