// The pointer's look over the window: the arrow, and over the frame's edge
// the cursor of that edge, from the desktop's cursor theme (XCURSOR_THEME,
// XCURSOR_SIZE) at the output's scale. Each image is read from its own
// file the first time it is shown (wayland_cursor_files.h) into a small
// buffer of its own; where no theme holds it, libwayland-cursor's theme
// (its built-in cursors when none is installed) stands in. A compositor
// shows no pointer over a surface whose client sets none.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/wayland/wayland_cursor_files.h"
#include "platform/wayland/wayland_internal.h"

namespace {

constexpr int kDefaultSize = 24;

// The theme's newer name for each of the older ones the frame asks for.
constexpr std::array<std::array<const char*, 2>, 9> kOtherNames{{
    {"left_ptr", "default"},
    {"top_side", "n-resize"},
    {"bottom_side", "s-resize"},
    {"left_side", "w-resize"},
    {"right_side", "e-resize"},
    {"top_left_corner", "nw-resize"},
    {"top_right_corner", "ne-resize"},
    {"bottom_left_corner", "sw-resize"},
    {"bottom_right_corner", "se-resize"},
}};

// A cursor image as shown: its buffer in a file of its own.
struct Loaded {
  const char* name = nullptr;  // the frame's, compared by address
  int scale = 0;
  wl_buffer* buffer = nullptr;  // null: no image could be had
  int hotX = 0;                 // surface units
  int hotY = 0;
  int bufferScale = 1;
  void* pixels = nullptr;
  size_t bytes = 0;
};
std::array<Loaded, kOtherNames.size()> loaded{};
wl_surface* cursorSurface = nullptr;
wl_cursor_theme* fallback = nullptr;  // libwayland-cursor's whole theme, only when needed
int fallbackScale = 0;

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int wanted = size ? std::atoi(size) : 0;
  return wanted > 0 && wanted <= 256 ? wanted : kDefaultSize;
}

// The room the file's pixels are read into: a mapping of a new file, kept
// in these until the buffer is made from it.
int roomFd = -1;
void* roomPixels = nullptr;
size_t roomBytes = 0;
std::span<uint32_t> Room(int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  roomFd = memfd_create("cursor", MFD_CLOEXEC);
  if (roomFd < 0 || ftruncate(roomFd, static_cast<off_t>(bytes)) != 0) return {};
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, roomFd, 0);
  if (p == MAP_FAILED) return {};
  roomPixels = p;
  roomBytes = bytes;
  return {static_cast<uint32_t*>(p), bytes / 4};
}

void DropRoom() {
  if (roomPixels) munmap(roomPixels, roomBytes);
  if (roomFd >= 0) close(roomFd);
  roomFd = -1;
  roomPixels = nullptr;
  roomBytes = 0;
}

bool ReadImage(const char* name, int scale, Loaded* out) {
  const int size = CursorSize() * scale;
  CursorImage image;
  bool read = false;
  for (const auto& names : kOtherNames) {
    if (std::strcmp(names[0], name) != 0) continue;
    for (const char* n : names) {
      if (read) break;
      DropRoom();
      read = ReadThemeCursor(std::getenv("XCURSOR_THEME"), n, size, Room, &image);
    }
  }
  if (!read) {
    DropRoom();
    return false;
  }
  // An image made for the scale is shown at it; a smaller one at scale 1.
  const bool scaled =
      image.nominal >= size && image.width % scale == 0 && image.height % scale == 0;
  out->bufferScale = scaled ? scale : 1;
  out->hotX = image.hotX / out->bufferScale;
  out->hotY = image.hotY / out->bufferScale;
  wl_shm_pool* pool = wl_shm_create_pool(wls.shm, roomFd, static_cast<int32_t>(roomBytes));
  out->buffer = wl_shm_pool_create_buffer(pool, 0, image.width, image.height, image.width * 4,
                                          WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps what it needs
  close(roomFd);
  out->pixels = roomPixels;
  out->bytes = roomBytes;
  roomFd = -1;
  roomPixels = nullptr;
  return true;
}

// libwayland-cursor's image of the name, for a theme that lacks the file.
bool FallbackImage(const char* name, int scale, Loaded* out) {
  if (!fallback || fallbackScale != scale) {
    if (fallback) wl_cursor_theme_destroy(fallback);
    fallback = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, wls.shm);
    fallbackScale = scale;
  }
  wl_cursor* cursor = fallback ? wl_cursor_theme_get_cursor(fallback, name) : nullptr;
  if (!cursor && fallback) cursor = wl_cursor_theme_get_cursor(fallback, "left_ptr");
  if (!cursor || cursor->image_count == 0) return false;
  wl_cursor_image* image = cursor->images[0];
  out->bufferScale = image->width % scale == 0 && image->height % scale == 0 ? scale : 1;
  out->hotX = static_cast<int>(image->hotspot_x) / out->bufferScale;
  out->hotY = static_cast<int>(image->hotspot_y) / out->bufferScale;
  out->buffer = wl_cursor_image_get_buffer(image);  // the theme's: not ours to destroy
  return true;
}

void Unload(Loaded& l) {
  if (l.buffer && l.pixels) wl_buffer_destroy(l.buffer);
  if (l.pixels) munmap(l.pixels, l.bytes);
  l = Loaded{};
}

const Loaded* Find(const char* name, int scale) {
  for (Loaded& l : loaded) {
    if (l.name == name && l.scale == scale) return &l;
    if (l.name != name && l.name != nullptr) continue;
    Unload(l);  // this name at another scale, or a free entry
    l.name = name;
    l.scale = scale;
    if (!ReadImage(name, scale, &l) && !FallbackImage(name, scale, &l)) l.buffer = nullptr;
    return &l;
  }
  return nullptr;
}

}  // namespace

void WaylandShowCursor(uint32_t serial, const char* name) {
  // The whole part of the scale: a fractional one shows the pointer a little smaller.
  const int scale = std::max(1, WaylandScale120() / kWholeScale);
  if (!wls.pointer) return;
  const Loaded* l = Find(name, scale);
  if (!l || !l->buffer) return;
  if (!cursorSurface) cursorSurface = wl_compositor_create_surface(wls.compositor);
  if (wls.compositorVersion >= 3) wl_surface_set_buffer_scale(cursorSurface, l->bufferScale);
  wl_surface_attach(cursorSurface, l->buffer, 0, 0);
  wl_surface_damage(cursorSurface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(cursorSurface);
  wl_pointer_set_cursor(wls.pointer, serial, cursorSurface, l->hotX, l->hotY);
}

void WaylandForgetArrow() {
  for (Loaded& l : loaded) Unload(l);
  if (cursorSurface) wl_surface_destroy(cursorSurface);
  if (fallback) wl_cursor_theme_destroy(fallback);
  cursorSurface = nullptr;
  fallback = nullptr;
  fallbackScale = 0;
}
