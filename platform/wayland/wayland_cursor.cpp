// The pointer's look over the window: the arrow of the desktop's cursor
// theme (XCURSOR_THEME, XCURSOR_SIZE) at the output's scale, or
// libwayland-cursor's own arrow where no theme is installed. A compositor
// shows no pointer over a surface whose client sets none. The theme is
// loaded when the pointer first comes in, and again when the scale changes.
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/wayland/wayland_internal.h"

namespace {

constexpr int kDefaultSize = 24;

wl_cursor_theme* theme = nullptr;
int themeScale = 0;
wl_cursor* arrow = nullptr;
wl_surface* arrowSurface = nullptr;

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int wanted = size ? std::atoi(size) : 0;
  return wanted > 0 && wanted <= 256 ? wanted : kDefaultSize;
}

bool LoadArrow(int scale) {
  if (theme && themeScale == scale) return arrow != nullptr;
  if (theme) wl_cursor_theme_destroy(theme);
  theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, wls.shm);
  themeScale = scale;
  arrow = nullptr;
  if (!theme) return false;
  arrow = wl_cursor_theme_get_cursor(theme, "left_ptr");
  if (!arrow) arrow = wl_cursor_theme_get_cursor(theme, "default");
  return arrow && arrow->image_count > 0;
}

}  // namespace

void WaylandShowArrow(uint32_t serial) {
  // The whole part of the scale: a fractional one shows the arrow a little smaller.
  const int scale = std::max(1, WaylandScale120() / kWholeScale);
  if (!wls.pointer || !LoadArrow(scale)) return;
  if (!arrowSurface) arrowSurface = wl_compositor_create_surface(wls.compositor);
  const wl_cursor_image* image = arrow->images[0];
  // A picture that the scale does not divide is shown at scale 1.
  const int shown = image->width % scale == 0 && image->height % scale == 0 ? scale : 1;
  if (wls.compositorVersion >= 3) wl_surface_set_buffer_scale(arrowSurface, shown);
  wl_surface_attach(arrowSurface, wl_cursor_image_get_buffer(arrow->images[0]), 0, 0);
  wl_surface_damage(arrowSurface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(arrowSurface);
  wl_pointer_set_cursor(wls.pointer, serial, arrowSurface,
                        static_cast<int32_t>(image->hotspot_x) / shown,
                        static_cast<int32_t>(image->hotspot_y) / shown);
}

void WaylandForgetArrow() {
  if (arrowSurface) wl_surface_destroy(arrowSurface);
  if (theme) wl_cursor_theme_destroy(theme);
  arrowSurface = nullptr;
  theme = nullptr;
  arrow = nullptr;
  themeScale = 0;
}
