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

static_assert(std::tuple_size_v<decltype(WaylandCursors::loaded)> == kOtherNames.size());

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int wanted = size ? std::atoi(size) : 0;
  return wanted > 0 && wanted <= 256 ? wanted : kDefaultSize;
}

// The room the file's pixels are read into: a mapping of a new file.
std::span<uint32_t> Room(int width, int height) {
  WaylandCursors& c = wls.cursors;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  c.roomFd = memfd_create("cursor", MFD_CLOEXEC);
  if (c.roomFd < 0 || ftruncate(c.roomFd, static_cast<off_t>(bytes)) != 0) return {};
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, c.roomFd, 0);
  if (p == MAP_FAILED) return {};
  c.roomPixels = p;
  c.roomBytes = bytes;
  return {static_cast<uint32_t*>(p), bytes / 4};
}

void DropRoom() {
  WaylandCursors& c = wls.cursors;
  if (c.roomPixels) munmap(c.roomPixels, c.roomBytes);
  if (c.roomFd >= 0) close(c.roomFd);
  c.roomFd = -1;
  c.roomPixels = nullptr;
  c.roomBytes = 0;
}

bool ReadImage(const char* name, int scale, WaylandCursorImage* out) {
  WaylandCursors& c = wls.cursors;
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
  wl_shm_pool* pool = wl_shm_create_pool(wls.shm, c.roomFd, static_cast<int32_t>(c.roomBytes));
  out->buffer = wl_shm_pool_create_buffer(pool, 0, image.width, image.height, image.width * 4,
                                          WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps what it needs
  close(c.roomFd);
  out->pixels = c.roomPixels;
  out->bytes = c.roomBytes;
  c.roomFd = -1;
  c.roomPixels = nullptr;
  return true;
}

// libwayland-cursor's image of the name, for a theme that lacks the file.
bool FallbackImage(const char* name, int scale, WaylandCursorImage* out) {
  WaylandCursors& c = wls.cursors;
  if (!c.fallback || c.fallbackScale != scale) {
    if (c.fallback) wl_cursor_theme_destroy(c.fallback);
    c.fallback = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, wls.shm);
    c.fallbackScale = scale;
  }
  wl_cursor* cursor = c.fallback ? wl_cursor_theme_get_cursor(c.fallback, name) : nullptr;
  if (!cursor && c.fallback) cursor = wl_cursor_theme_get_cursor(c.fallback, "left_ptr");
  if (!cursor || cursor->image_count == 0) return false;
  wl_cursor_image* image = cursor->images[0];
  out->bufferScale = image->width % scale == 0 && image->height % scale == 0 ? scale : 1;
  out->hotX = static_cast<int>(image->hotspot_x) / out->bufferScale;
  out->hotY = static_cast<int>(image->hotspot_y) / out->bufferScale;
  out->buffer = wl_cursor_image_get_buffer(image);  // the theme's: not ours to destroy
  return true;
}

void Unload(WaylandCursorImage& l) {
  if (l.buffer && l.pixels) wl_buffer_destroy(l.buffer);
  if (l.pixels) munmap(l.pixels, l.bytes);
  l = WaylandCursorImage{};
}

const WaylandCursorImage* Find(const char* name, int scale) {
  for (WaylandCursorImage& l : wls.cursors.loaded) {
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
  const WaylandCursorImage* l = Find(name, scale);
  if (!l || !l->buffer) return;
  if (!wls.cursors.surface) wls.cursors.surface = wl_compositor_create_surface(wls.compositor);
  if (wls.compositorVersion >= 3) wl_surface_set_buffer_scale(wls.cursors.surface, l->bufferScale);
  wl_surface_attach(wls.cursors.surface, l->buffer, 0, 0);
  wl_surface_damage(wls.cursors.surface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(wls.cursors.surface);
  wl_pointer_set_cursor(wls.pointer, serial, wls.cursors.surface, l->hotX, l->hotY);
}

void WaylandFreeCursors() {
  for (WaylandCursorImage& l : wls.cursors.loaded) Unload(l);
  if (wls.cursors.surface) wl_surface_destroy(wls.cursors.surface);
  if (wls.cursors.fallback) wl_cursor_theme_destroy(wls.cursors.fallback);
}
