#include "platform/wayland/wayland_cursor_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr uint32_t kMagic = 0x72756358;  // "Xcur", little-endian
constexpr uint32_t kImageType = 0xFFFD0002;
constexpr uint32_t kMaxToc = 1024;
constexpr int kMaxSide = 1024;
constexpr int kMaxInherits = 8;  // themes followed through Inherits

bool ReadAt(int fd, off_t at, void* out, size_t bytes) {
  return pread(fd, out, bytes, at) == static_cast<ssize_t>(bytes);
}

// Little-endian words, as the files are written on every machine.
uint32_t Word(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string Home(const char* relative) {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + relative : std::string();
}

// The folders themes are looked for in, separated by ':'.
std::string SearchPath() {
  if (const char* path = std::getenv("XCURSOR_PATH"); path && *path) return path;
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string path = data && *data ? std::string(data) + "/icons" : Home("/.local/share/icons");
  return path + ":" + Home("/.icons") + ":/usr/share/icons:/usr/share/pixmaps";
}

bool ReadFile(const std::string& path, int size, CursorRoom room, CursorImage* image) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read = ReadCursorFile(fd, size, room, image);
  close(fd);
  return read;
}

// The theme names an index.theme's Inherits line gives, comma- or
// semicolon-separated.
std::string Inherits(const std::string& folder) {
  std::FILE* f = std::fopen((folder + "/index.theme").c_str(), "re");
  if (!f) return {};
  std::array<char, 512> line{};
  std::string found;
  while (found.empty() && std::fgets(line.data(), static_cast<int>(line.size()), f)) {
    std::string_view l(line.data());
    if (!l.starts_with("Inherits")) continue;
    const size_t eq = l.find('=');
    if (eq != std::string_view::npos) found = l.substr(eq + 1);
  }
  std::fclose(f);
  for (char& c : found)
    if (c == ',' || c == ';' || c == '\n' || c == '\r') c = ' ';
  return found;
}

bool ReadInTheme(const std::string& theme, const char* name, int size, CursorRoom room,
                 CursorImage* image, int depth) {
  if (theme.empty() || depth > kMaxInherits) return false;
  const std::string path = SearchPath();
  std::string parents;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start) + "/" + theme;
    start = end + 1;
    if (folder.front() != '/') continue;
    if (ReadFile(folder + "/cursors/" + name, size, room, image)) return true;
    if (parents.empty()) parents = Inherits(folder);
  }
  for (size_t start = 0; start < parents.size();) {
    const size_t from = parents.find_first_not_of(' ', start);
    if (from == std::string::npos) break;
    size_t end = parents.find(' ', from);
    if (end == std::string::npos) end = parents.size();
    const std::string parent = parents.substr(from, end - from);
    if (parent != theme && ReadInTheme(parent, name, size, room, image, depth + 1)) return true;
    start = end;
  }
  return false;
}

}  // namespace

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
    if (bestAt == 0 || distance(nominal) < distance(best)) {
      best = nominal;
      bestAt = Word(&entry[8]);
    }
  }
  std::array<uint8_t, 36> chunk{};
  if (bestAt == 0 || !ReadAt(fd, bestAt, chunk.data(), chunk.size()) ||
      Word(&chunk[0]) != chunk.size() || Word(&chunk[4]) != kImageType)
    return false;
  const auto width = static_cast<int>(Word(&chunk[16]));
  const auto height = static_cast<int>(Word(&chunk[20]));
  const auto hotX = static_cast<int>(Word(&chunk[24]));
  const auto hotY = static_cast<int>(Word(&chunk[28]));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || hotX < 0 || hotY < 0 ||
      hotX >= width || hotY >= height)
    return false;
  const std::span<uint32_t> pixels = room(width, height);
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (pixels.size_bytes() < bytes ||
      !ReadAt(fd, static_cast<off_t>(bestAt) + 36, pixels.data(), bytes))
    return false;
  *image = CursorImage{width, height, hotX, hotY, static_cast<int>(best)};
  return true;
}

bool ReadThemeCursor(const char* theme, const char* name, int size, CursorRoom room,
                     CursorImage* image) {
  return ReadInTheme(theme && *theme ? theme : "default", name, size, room, image, 0);
}
