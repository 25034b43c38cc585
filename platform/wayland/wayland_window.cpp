// The window on the compositor: one surface in a toplevel, sized by the
// compositor or, when it leaves that to the program, one logical screen at
// the start scale. The picture is made in device pixels: the buffer has
// the output's whole-number scale (set as the buffer's scale), or the
// compositor's preferred fractional scale shown through a viewport, so the
// screen is a whole multiple in device pixels on any output.
#include <wayland-client.h>

#include <optional>
#include <string>

#include "fractional-scale-client.h"
#include "platform/desktop/picture_layout.h"
#include "platform/identity.h"
#include "platform/wayland/wayland_internal.h"
#include "viewporter-client.h"

namespace {

std::optional<std::string> title;  // the program's own once it names one

void Enter(void*, wl_surface*, wl_output* output) {
  for (WaylandOutput& o : wls.outputs)
    if (o.output == output) o.entered = true;
  WaylandScaleChanged();
}
void Leave(void*, wl_surface*, wl_output* output) {
  for (WaylandOutput& o : wls.outputs)
    if (o.output == output) o.entered = false;
  WaylandScaleChanged();
}
const wl_surface_listener kSurfaceListener = {.enter = Enter, .leave = Leave};

void PreferredScale(void*, wp_fractional_scale_v1*, uint32_t scale) {
  wls.fractionalScale = static_cast<int>(scale);
  WaylandScaleChanged();
}
const wp_fractional_scale_v1_listener kFractionalListener = {.preferred_scale = PreferredScale};

bool Fractional() { return wls.viewport && wls.fractionalScale > 0; }

int DevicePixels(int surfaceUnits, int scale120) {
  return (surfaceUnits * scale120 + kWholeScale / 2) / kWholeScale;
}

int SurfaceUnits(int devicePixels, int scale120) {
  return (devicePixels * kWholeScale + scale120 - 1) / scale120;
}

// Buffers of the window's size at the scale now in force; the next
// present draws them whole.
void ApplySize() {
  const int scale120 = WaylandScale120();
  if (Fractional()) {
    wl_surface_set_buffer_scale(wls.surface, 1);
    wp_viewport_set_destination(wls.viewport, wls.surfaceWidth, wls.surfaceHeight);
  } else if (wls.compositorVersion >= 3) {
    wl_surface_set_buffer_scale(wls.surface, scale120 / kWholeScale);
  }
  wls.appliedScale = scale120;
  WaylandFrameMinSize(SurfaceUnits(wls.width, scale120), SurfaceUnits(wls.height, scale120));
  if (!WaylandSizeBuffers(DevicePixels(wls.surfaceWidth, scale120),
                          DevicePixels(wls.surfaceHeight, scale120)))
    return;
  WaylandQueue(BackendEvent{BackendEvent::Kind::Expose});
}

void CloseWindow() {
  WaylandFreeBuffers();
  WaylandCloseFrame();
  if (wls.fractional) wp_fractional_scale_v1_destroy(wls.fractional);
  if (wls.viewport) wp_viewport_destroy(wls.viewport);
  if (wls.surface) wl_surface_destroy(wls.surface);
  wls.fractional = nullptr;
  wls.viewport = nullptr;
  wls.surface = nullptr;
}

}  // namespace

// A compositor older than the buffer scale shows buffers at scale 1.
int WaylandScale120() {
  if (Fractional()) return wls.fractionalScale;
  return wls.compositorVersion >= 3 ? WaylandBestOutputScale() * kWholeScale : kWholeScale;
}

void WaylandStartSize(int* width, int* height) {
  const int scale120 = WaylandScale120();
  *width = SurfaceUnits(wls.width * wls.startScale, scale120);
  *height = SurfaceUnits(wls.height * wls.startScale, scale120);
}

void WaylandKeptSize(int* width, int* height) {
  if (!wls.configured) {
    WaylandStartSize(width, height);
    return;
  }
  *width = wls.surfaceWidth;
  *height = wls.surfaceHeight;
}

void WaylandConfigured(int width, int height, bool activated) {
  if (width <= 0 || height <= 0) WaylandKeptSize(&width, &height);
  const bool first = !wls.configured;
  const bool resized = width != wls.surfaceWidth || height != wls.surfaceHeight;
  wls.surfaceWidth = width;
  wls.surfaceHeight = height;
  wls.configured = true;
  if (activated != wls.activated || first) {
    wls.activated = activated;
    WaylandQueue(
        BackendEvent{activated ? BackendEvent::Kind::FocusGained : BackendEvent::Kind::FocusLost});
  }
  if (resized || wls.appliedScale != WaylandScale120()) ApplySize();
  if (first) WaylandPresentWhite();
}

void WaylandClosed() { WaylandQueue(BackendEvent{BackendEvent::Kind::Close}); }

void WaylandScaleChanged() {
  if (wls.configured && wls.appliedScale != WaylandScale120()) ApplySize();
}

const char* WaylandOpenWindow(int width, int height, int timeoutMs) {
  wls.width = width;
  wls.height = height;
  // The usable area is not told on Wayland: the output's mode stands for it.
  const WaylandOutput* output = WaylandFirstOutput();
  wls.startScale = StartScale(SettingValue(kScaleSetting), output ? output->modeWidth : 0,
                              output ? output->modeHeight : 0, width, height);
  wls.surface = wl_compositor_create_surface(wls.compositor);
  wl_surface_add_listener(wls.surface, &kSurfaceListener, nullptr);
  if (wls.viewporter && wls.fractionalScales) {
    wls.viewport = wp_viewporter_get_viewport(wls.viewporter, wls.surface);
    wls.fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(wls.fractionalScales, wls.surface);
    wp_fractional_scale_v1_add_listener(wls.fractional, &kFractionalListener, nullptr);
  }
  if (!WaylandOpenFrame(title.value_or(CurrentIdentity().title).c_str(), CurrentIdentity().appId)) {
    CloseWindow();
    return "the window's frame could not be made";
  }
  const int scale120 = WaylandScale120();
  WaylandFrameMinSize(SurfaceUnits(width, scale120), SurfaceUnits(height, scale120));
  if (wls.toplevel) wl_surface_commit(wls.surface);  // libdecor's map commits itself
  const WaylandWaited waited = WaylandDispatchUntil([] { return wls.configured; }, timeoutMs);
  const char* why = WaylandWaitFailure(waited);
  if (!why && !wls.buffers[0].buffer) why = "no memory for the window's pictures";
  if (why) CloseWindow();
  return why;
}

void WaylandCloseWindow() { CloseWindow(); }

void WaylandSetTitle(const char* utf8Title) {
  title = utf8Title ? utf8Title : "";
  WaylandFrameTitle(title->c_str());
}
