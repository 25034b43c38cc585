// The window's toplevel and its frame. Where the compositor offers
// xdg-decoration it draws the frame itself (the backend asks for that and
// follows the mode it answers); elsewhere, as on GNOME's and weston's
// shells, the program draws its own into the window's buffers: a title
// strip to move the window by, with a close button, and an edge to resize
// it by. The compositor's word on size, states and closing goes to
// wayland_window.cpp; every configure acknowledged is followed by a commit
// of the surface, which is what tells the compositor the window took it.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>

#include "platform/wayland/wayland_internal.h"
#include "xdg-decoration-client.h"
#include "xdg-shell-client.h"

namespace {

// Two presses on the title strip this close make a double-click.
constexpr uint32_t kDoubleClickMs = 400;

struct AreaEntry {
  const char* cursor;
  uint32_t edge;  // xdg_toplevel's resize edge; none: not an edge
};
// By FrameArea.
constexpr std::array<AreaEntry, 11> kAreas{{
    {"left_ptr", XDG_TOPLEVEL_RESIZE_EDGE_NONE},
    {"left_ptr", XDG_TOPLEVEL_RESIZE_EDGE_NONE},
    {"left_ptr", XDG_TOPLEVEL_RESIZE_EDGE_NONE},
    {"top_side", XDG_TOPLEVEL_RESIZE_EDGE_TOP},
    {"bottom_side", XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM},
    {"left_side", XDG_TOPLEVEL_RESIZE_EDGE_LEFT},
    {"right_side", XDG_TOPLEVEL_RESIZE_EDGE_RIGHT},
    {"top_left_corner", XDG_TOPLEVEL_RESIZE_EDGE_TOP_LEFT},
    {"top_right_corner", XDG_TOPLEVEL_RESIZE_EDGE_TOP_RIGHT},
    {"bottom_left_corner", XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_LEFT},
    {"bottom_right_corner", XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_RIGHT},
}};
static_assert(kAreas.size() == static_cast<size_t>(FrameArea::BottomRight) + 1);

const AreaEntry& EntryOf(FrameArea area) { return kAreas[static_cast<size_t>(area)]; }

void SurfaceConfigure(void*, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  wls.committed = false;
  WaylandConfigured(wls.frame.pendingWidth, wls.frame.pendingHeight, wls.frame.pendingStates);
  // Nothing to draw anew: the bare commit says the configure was taken.
  if (!wls.committed) wl_surface_commit(wls.surface);
  wls.committed = true;
}
const xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
  wls.frame.pendingWidth = width;
  wls.frame.pendingHeight = height;
  wls.frame.pendingStates = StatesOf(std::span<const uint32_t>(
      static_cast<const uint32_t*>(states->data), states->size / sizeof(uint32_t)));
}
void ToplevelClose(void*, xdg_toplevel*) { WaylandClosed(); }
// Sent before the first configure where the compositor knows it (version 4).
void ConfigureBounds(void*, xdg_toplevel*, int32_t width, int32_t height) {
  wls.boundsWidth = width;
  wls.boundsHeight = height;
}
const xdg_toplevel_listener kToplevelListener = {.configure = ToplevelConfigure,
                                                 .close = ToplevelClose,
                                                 .configure_bounds = ConfigureBounds,
                                                 .wm_capabilities = nullptr};  // version 5

// The compositor's answer to the server-side mode asked for.
void DecorationMode(void*, zxdg_toplevel_decoration_v1*, uint32_t mode) {
  wls.ownFrame = mode != ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {.configure = DecorationMode};

// A surface point of the pointer, in surface units.
int32_t SurfacePoint(int devicePixels) {
  return devicePixels * kWholeScale / std::max(1, wls.appliedScale);
}

void ShowCursorFor(FrameArea area) {
  const char* cursor = EntryOf(area).cursor;
  if (cursor == wls.frame.cursorShown) return;
  wls.frame.cursorShown = cursor;
  WaylandShowCursor(wls.frame.enterSerial, cursor);
}

void LightClose(bool lit) {
  if (lit == wls.closeLit) return;
  wls.closeLit = lit;
  WaylandRedrawFrame();
}

bool LeftButton(uint32_t serial, uint32_t timeMs, bool down) {
  WaylandFrame& f = wls.frame;
  if (!down) {
    const bool closes = f.closeHeld && f.pointerArea == FrameArea::Close;
    const bool taken = f.leftHeld;
    f.leftHeld = f.closeHeld = false;
    if (closes) WaylandClosed();
    return taken;
  }
  if (f.pointerArea == FrameArea::Picture) return false;
  f.leftHeld = true;
  if (f.pointerArea == FrameArea::Close) {
    f.closeHeld = true;
  } else if (f.pointerArea == FrameArea::Title) {
    if (f.lastTitlePress != 0 && timeMs - f.lastTitlePress <= kDoubleClickMs) {
      f.lastTitlePress = 0;
      if (wls.states.maximized) xdg_toplevel_unset_maximized(wls.toplevel);
      else xdg_toplevel_set_maximized(wls.toplevel);
    } else {
      f.lastTitlePress = timeMs == 0 ? 1 : timeMs;
      xdg_toplevel_move(wls.toplevel, wls.seat, serial);
    }
  } else {
    xdg_toplevel_resize(wls.toplevel, wls.seat, serial, EntryOf(f.pointerArea).edge);
  }
  return true;
}

}  // namespace

bool WaylandOpenFrame(const char* appId) {
  wls.ownFrame = true;
  wls.xdgSurface = xdg_wm_base_get_xdg_surface(wls.wmBase, wls.surface);
  xdg_surface_add_listener(wls.xdgSurface, &kSurfaceListener, nullptr);
  wls.toplevel = xdg_surface_get_toplevel(wls.xdgSurface);
  xdg_toplevel_add_listener(wls.toplevel, &kToplevelListener, nullptr);
  xdg_toplevel_set_title(wls.toplevel, WaylandFrameTitleText());
  xdg_toplevel_set_app_id(wls.toplevel, appId);
  if (wls.decorations) {
    wls.decoration =
        zxdg_decoration_manager_v1_get_toplevel_decoration(wls.decorations, wls.toplevel);
    zxdg_toplevel_decoration_v1_add_listener(wls.decoration, &kDecorationListener, nullptr);
    zxdg_toplevel_decoration_v1_set_mode(wls.decoration,
                                         ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    wls.ownFrame = false;  // until the compositor answers otherwise
  }
  return true;
}

void WaylandCloseFrame() {
  if (wls.decoration) zxdg_toplevel_decoration_v1_destroy(wls.decoration);
  if (wls.toplevel) xdg_toplevel_destroy(wls.toplevel);
  if (wls.xdgSurface) xdg_surface_destroy(wls.xdgSurface);
}

void WaylandFrameTitle() {
  if (wls.toplevel) xdg_toplevel_set_title(wls.toplevel, WaylandFrameTitleText());
  if (wls.look != FrameLook::Bare) WaylandRedrawFrame();
}

const char* WaylandFrameTitleText() { return ShownTitle(wls.title); }

void WaylandFrameMinSize(int width, int height) {
  if (wls.toplevel) xdg_toplevel_set_min_size(wls.toplevel, width, height);
}

void WaylandPointerEntered(uint32_t serial) {
  wls.frame.enterSerial = serial;
  wls.frame.cursorShown = nullptr;
  WaylandPointerMoved();
}

void WaylandPointerMoved() {
  wls.frame.pointerArea = FrameAreaAt(wls.look, wls.appliedScale, wls.bufferWidth, wls.bufferHeight,
                                      wls.pointerX, wls.pointerY);
  ShowCursorFor(wls.frame.pointerArea);
  LightClose(wls.frame.pointerArea == FrameArea::Close);
}

void WaylandPointerLeft() {
  wls.frame.pointerArea = FrameArea::Picture;
  LightClose(false);
}

bool WaylandFrameButton(uint32_t serial, uint32_t timeMs, uint32_t button, bool down) {
  if (button == BTN_LEFT) return LeftButton(serial, timeMs, down);
  if (wls.frame.pointerArea == FrameArea::Picture) return false;
  if (button == BTN_RIGHT && down)
    xdg_toplevel_show_window_menu(wls.toplevel, wls.seat, serial, SurfacePoint(wls.pointerX),
                                  SurfacePoint(wls.pointerY));
  return true;
}
