/*
 * Finds a cursor by name in the Xcursor theme folders and reads the image nearest a wanted size
 * into memory the caller provides. ReadThemeCursor builds the folder list and starts ReadInTheme,
 * which tries the theme in each folder and then, calling itself, the themes it inherits from. Each
 * file that opens goes through ReadCursorFile, which checks the header and sizes before it asks
 * for room. Nothing is kept between calls, and the image's description is written only on success.
 */
#include "platform/wayland/wayland_cursor_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/host_text.h"

namespace {

constexpr uint32_t kMagic = 0x72756358;  // "Xcur", little-endian
constexpr uint32_t kImageType = 0xFFFD0002;
// Bounds the table walk, whose length the file itself states.
constexpr uint32_t kMaxToc = 1024;
// At most 1024 x 1024 x 4 bytes, 4 MiB, so the byte counts also fit an int32_t.
constexpr int kMaxSide = 1024;
// Also ends a circle of themes that inherit from each other.
constexpr int kMaxInherits = 8;  // themes followed through Inherits

// A short read counts as a failure; the descriptor's own position is not moved.
bool ReadAt(int fd, off_t at, void* out, size_t bytes) {
  return pread(fd, out, bytes, at) == static_cast<ssize_t>(bytes);
}

// Little-endian words, as the files are written on every machine.
uint32_t Word(const uint8_t* p) {
  // The top byte is widened first: as an int, 0x80 or more shifted by 24 would not fit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The folders themes are looked for in, separated by ':'; empty when they
// do not fit a host text.
HostText SearchPath() {
  // A path set by the user replaces the whole default list.
  if (const char* path = std::getenv("XCURSOR_PATH"); path && *path) return JoinedText(path);
  const char* home = std::getenv("HOME");
  const std::string_view user = home && *home ? home : "";
  // Without a home these parts stay out, so no folder such as /.icons is made up.
  const auto inHome = [user](std::string_view relative) {
    return user.empty() ? std::string_view() : relative;
  };
  const char* data = std::getenv("XDG_DATA_HOME");
  HostText path =
      data && *data ? JoinedText(data, "/icons") : JoinedText(user, inHome("/.local/share/icons"));
  for (const std::string_view part : {std::string_view(":"), user, inHome("/.icons"),
                                      std::string_view(":/usr/share/icons:/usr/share/pixmaps")})
    AppendText(path, part);
  return path;
}

bool ReadFile(std::string_view folder, const char* name, int size, CursorRoom room,
              CursorImage* image) {
  const HostText path = JoinedText(folder, "/cursors/", name);
  // An empty path is one that did not fit, and counts as a missing file.
  if (TextEmpty(path)) return false;
  const int fd = open(TextCStr(path), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read = ReadCursorFile(fd, size, room, image);
  close(fd);
  return read;
}

// The theme names an index.theme's Inherits line gives, separated by
// spaces; empty when there are none.
struct ThemeNames {
  std::array<char, 512> text{};  // as long as a line read
  size_t length = 0;
};

// Stops at the first Inherits line that gives any text. "Inherits=one,two" and its newline become
// "one two ".
ThemeNames Inherits(std::string_view folder) {
  ThemeNames found;
  const HostText path = JoinedText(folder, "/index.theme");
  std::FILE* f = TextEmpty(path) ? nullptr : std::fopen(TextCStr(path), "re");
  if (!f) return found;
  std::array<char, found.text.size()> line{};
  while (found.length == 0 && std::fgets(line.data(), static_cast<int>(line.size()), f)) {
    std::string_view l(line.data());
    constexpr std::string_view kKey = "Inherits";  // starts_with would bring a throwing check
    if (std::string_view(l.data(), std::min(l.size(), kKey.size())) != kKey) continue;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    l.remove_prefix(eq + 1);
    // Cannot overrun: fgets stores at most 511 characters, the key and '=' are already gone, and
    // length is 0 on entry.
    for (const char c : l)
      found.text[found.length++] = c == ',' || c == ';' || c == '\n' || c == '\r' ? ' ' : c;
  }
  std::fclose(f);
  return found;
}

// The part of `list` before the first `separator` (all of it when there
// is none), taken off its front with the separator.
std::string_view TakePart(std::string_view& list, char separator) {
  // With no separator find gives npos, the largest size_t, so the minimum is the whole list. "a:b"
  // yields "a" and leaves "b", which then yields "b" and leaves nothing.
  const size_t end = std::min(list.find(separator), list.size());
  const std::string_view part(list.data(), end);
  list.remove_prefix(std::min(end + 1, list.size()));
  return part;
}

// The theme is tried in every folder before any parent, and each parent with its own parents
// before the next one.
bool ReadInTheme(std::string_view searchPath, std::string_view theme, const char* name, int size,
                 CursorRoom room, CursorImage* image, int depth) {
  if (searchPath.empty() || theme.empty() || depth > kMaxInherits) return false;
  ThemeNames parents;
  // Each part of the path is a folder, an empty one too.
  std::string_view folders = searchPath;
  // Whether more follows is settled before the part is taken, so the empty part after a closing
  // ':' still gets its turn.
  for (bool more = true; more;) {
    more = folders.find(':') != std::string_view::npos;
    const HostText folder = JoinedText(TakePart(folders, ':'), "/", theme);
    // Skips relative folders, such as "icons", as well as paths that did not fit; an empty part
    // gives "/default" and is tried.
    if (TextEmpty(folder) || folder.bytes[0] != '/') continue;
    if (ReadFile(TextView(folder), name, size, room, image)) return true;
    // The parents come from the first folder whose index.theme names some; later ones are not
    // asked.
    if (parents.length == 0) parents = Inherits(TextView(folder));
  }
  for (std::string_view names(parents.text.data(), parents.length); !names.empty();) {
    const std::string_view parent = TakePart(names, ' ');
    if (!parent.empty() && parent != theme &&
        ReadInTheme(searchPath, parent, name, size, room, image, depth + 1))
      return true;
  }
  return false;
}

}  // namespace

// The descriptor stays the caller's to close.
bool ReadCursorFile(int fd, int size, CursorRoom room, CursorImage* image) {
  std::array<uint8_t, 16> header{};
  if (!ReadAt(fd, 0, header.data(), header.size()) || Word(&header[0]) != kMagic) return false;
  const uint32_t tocAt = Word(&header[4]);
  const uint32_t count = Word(&header[12]);
  if (count > kMaxToc || tocAt < 16) return false;
  // The nearest nominal size, then the first image of it.
  uint32_t best = 0, bestAt = 0;
  for (uint32_t i = 0; i < count; ++i) {
    std::array<uint8_t, 12> entry{};
    const off_t at = static_cast<off_t>(tocAt) + static_cast<off_t>(i) * 12;
    if (!ReadAt(fd, at, entry.data(), entry.size())) return false;
    if (Word(&entry[0]) != kImageType) continue;
    const uint32_t nominal = Word(&entry[4]);
    const auto distance = [size](uint32_t n) { return std::abs(static_cast<long>(n) - size); };
    // Strictly nearer, so the earlier entry wins a tie: for 48 among 24, 32 and 64, 32 is taken. A
    // bestAt of 0 means none found yet.
    if (bestAt == 0 || distance(nominal) < distance(best)) {
      best = nominal;
      bestAt = Word(&entry[8]);
    }
  }
  std::array<uint8_t, 36> chunk{};
  // The chunk must repeat its type and state a header of 36 bytes, since the pixels are read right
  // behind it.
  if (bestAt == 0 || !ReadAt(fd, bestAt, chunk.data(), chunk.size()) ||
      Word(&chunk[0]) != chunk.size() || Word(&chunk[4]) != kImageType)
    return false;
  const auto width = static_cast<int>(Word(&chunk[16]));
  const auto height = static_cast<int>(Word(&chunk[20]));
  const auto hotX = static_cast<int>(Word(&chunk[24]));
  const auto hotY = static_cast<int>(Word(&chunk[28]));
  // Words too large for an int turn negative and fail here too. The hot spot must lie inside the
  // image.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || hotX < 0 || hotY < 0 ||
      hotX >= width || hotY >= height)
    return false;
  const std::span<uint32_t> pixels = room(width, height);
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // An empty span, the caller's sign of failure, is always too small, as an image has at least 4
  // bytes.
  if (pixels.size_bytes() < bytes ||
      !ReadAt(fd, static_cast<off_t>(bestAt) + 36, pixels.data(), bytes))
    return false;
  *image = CursorImage{width, height, hotX, hotY, static_cast<int>(best)};
  return true;
}

// A null or empty theme means "default", so a getenv result can be passed straight in.
bool ReadThemeCursor(const char* theme, const char* name, int size, CursorRoom room,
                     CursorImage* image) {
  const HostText searchPath = SearchPath();
  return ReadInTheme(TextView(searchPath), theme && *theme ? theme : "default", name, size, room,
                     image, 0);
}
