// The window's toplevel and its frame. Where the compositor offers
// xdg-decoration it draws the frame itself (the backend asks for that);
// elsewhere, as on GNOME, libdecor makes the toplevel and draws a frame by
// which the window can be moved and closed. Either way the compositor's
// word on size, activation and closing goes to wayland_window.cpp.
#include <libdecor.h>
#include <wayland-client.h>

#include "platform/desktop/quiet_errors.h"
#include "platform/wayland/wayland_internal.h"
#include "xdg-decoration-client.h"
#include "xdg-shell-client.h"

namespace {

// The compositor's size and activation, kept until xdg_surface.configure
// says the set is complete.
int pendingWidth = 0;
int pendingHeight = 0;
bool pendingActivated = false;

void SurfaceConfigure(void*, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  WaylandConfigured(pendingWidth, pendingHeight, pendingActivated);
}
const xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
  pendingWidth = width;
  pendingHeight = height;
  pendingActivated = false;
  const auto* state = static_cast<const uint32_t*>(states->data);
  for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
    if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) pendingActivated = true;
}
void ToplevelClose(void*, xdg_toplevel*) { WaylandClosed(); }
// The bounds and capabilities come from later versions than the one bound.
const xdg_toplevel_listener kToplevelListener = {.configure = ToplevelConfigure,
                                                 .close = ToplevelClose,
                                                 .configure_bounds = nullptr,
                                                 .wm_capabilities = nullptr};

bool OpenOwnToplevel(const char* title, const char* appId) {
  wls.xdgSurface = xdg_wm_base_get_xdg_surface(wls.wmBase, wls.surface);
  xdg_surface_add_listener(wls.xdgSurface, &kSurfaceListener, nullptr);
  wls.toplevel = xdg_surface_get_toplevel(wls.xdgSurface);
  xdg_toplevel_add_listener(wls.toplevel, &kToplevelListener, nullptr);
  xdg_toplevel_set_title(wls.toplevel, title);
  xdg_toplevel_set_app_id(wls.toplevel, appId);
  wls.decoration =
      zxdg_decoration_manager_v1_get_toplevel_decoration(wls.decorations, wls.toplevel);
  zxdg_toplevel_decoration_v1_set_mode(wls.decoration,
                                       ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  return true;
}

// libdecor's frame.
void DecorError(libdecor*, libdecor_error, const char*) {}  // the connection's error ends the run
libdecor_interface decorInterface = [] {
  libdecor_interface i{};
  i.error = DecorError;
  return i;
}();

void FrameConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void*) {
  int width = 0, height = 0;
  if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height)) {
    width = 0;
    height = 0;
  }
  libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
  const bool known = libdecor_configuration_get_window_state(configuration, &state);
  if (width <= 0 || height <= 0) WaylandKeptSize(&width, &height);
  libdecor_state* content = libdecor_state_new(width, height);
  libdecor_frame_commit(frame, content, configuration);
  libdecor_state_free(content);
  WaylandConfigured(width, height, known && (state & LIBDECOR_WINDOW_STATE_ACTIVE));
}
void FrameClose(libdecor_frame*, void*) { WaylandClosed(); }
void FrameCommit(libdecor_frame*, void*) { wl_surface_commit(wls.surface); }
void FrameDismissPopup(libdecor_frame*, const char*, void*) {}
libdecor_frame_interface frameInterface = [] {
  libdecor_frame_interface i{};
  i.configure = FrameConfigure;
  i.close = FrameClose;
  i.commit = FrameCommit;
  i.dismiss_popup = FrameDismissPopup;
  return i;
}();

bool OpenDecorFrame(const char* title, const char* appId) {
  {
    // Without a plugin that draws, libdecor says so and makes a frame
    // without decorations: the window shows all the same.
    const QuietErrors hushed;
    wls.decor = libdecor_new(wls.display, &decorInterface);
  }
  if (!wls.decor) return false;
  wls.frame = libdecor_decorate(wls.decor, wls.surface, &frameInterface, nullptr);
  if (!wls.frame) return false;
  libdecor_frame_set_title(wls.frame, title);
  libdecor_frame_set_app_id(wls.frame, appId);
  libdecor_frame_map(wls.frame);
  return true;
}

}  // namespace

bool WaylandOpenFrame(const char* title, const char* appId) {
  return wls.decorations ? OpenOwnToplevel(title, appId) : OpenDecorFrame(title, appId);
}

void WaylandCloseFrame() {
  if (wls.decoration) zxdg_toplevel_decoration_v1_destroy(wls.decoration);
  if (wls.toplevel) xdg_toplevel_destroy(wls.toplevel);
  if (wls.xdgSurface) xdg_surface_destroy(wls.xdgSurface);
  if (wls.frame) libdecor_frame_unref(wls.frame);
  if (wls.decor) libdecor_unref(wls.decor);
  wls.decoration = nullptr;
  wls.toplevel = nullptr;
  wls.xdgSurface = nullptr;
  wls.frame = nullptr;
  wls.decor = nullptr;
}

void WaylandFrameTitle(const char* title) {
  if (wls.toplevel) xdg_toplevel_set_title(wls.toplevel, title);
  if (wls.frame) libdecor_frame_set_title(wls.frame, title);
}

void WaylandFrameMinSize(int width, int height) {
  if (wls.toplevel) xdg_toplevel_set_min_size(wls.toplevel, width, height);
  if (wls.frame) libdecor_frame_set_min_content_size(wls.frame, width, height);
}
