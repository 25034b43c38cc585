// The window on the compositor: one surface in a toplevel, sized by the
// compositor or, when it leaves that to the program, one logical screen at
// the start scale with the frame round it. The picture is made in device
// pixels: the buffer has the output's whole-number scale (set as the
// buffer's scale), or the compositor's preferred fractional scale shown
// through a viewport, so the screen is a whole multiple in device pixels
// on any output. The start scale is chosen at the first configure, which
// brings the compositor's bounds for the window where it has them.
#include <wayland-client.h>

#include "fractional-scale-client.h"
#include "platform/identity.h"
#include "platform/wayland/wayland_internal.h"
#include "viewporter-client.h"

namespace {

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

// The least window: one screen in device pixels, with the frame.
void SetMinSize(FrameLook look, int scale120) {
  int width = 0, height = 0;
  FramedSize(wls.width, wls.height, look, scale120, &width, &height);
  WaylandFrameMinSize(width, height);
}

// Buffers of the window's size at the scale and frame now in force, which
// show at once what the window showed; the program presents all of it again.
void ApplySize() {
  const int scale120 = WaylandScale120();
  const SurfacePlan plan = PlanFor(wls.surfaceWidth, wls.surfaceHeight, scale120, Fractional(),
                                   wls.compositorVersion >= 3);
  if (plan.bufferScale > 0) wl_surface_set_buffer_scale(wls.surface, plan.bufferScale);
  if (plan.viewport)
    wp_viewport_set_destination(wls.viewport, plan.viewportWidth, plan.viewportHeight);
  wls.appliedScale = scale120;
  SetMinSize(wls.look, scale120);
  if (!WaylandSizeBuffers(plan.bufferWidth, plan.bufferHeight)) return;
  WaylandQueue(BackendEvent{BackendEvent::Kind::Expose});
}

// The usable area in device pixels: the compositor's bounds where it told
// them, else the first output's whole mode.
void UsableArea(int scale120, int* width, int* height) {
  if (wls.boundsWidth > 0 && wls.boundsHeight > 0) {
    *width = DevicePixels(wls.boundsWidth, scale120);
    *height = DevicePixels(wls.boundsHeight, scale120);
    return;
  }
  const WaylandOutput* output = WaylandFirstOutput();
  *width = output ? output->modeWidth : 0;
  *height = output ? output->modeHeight : 0;
}

void ChooseStartScale(FrameLook look) {
  const int scale120 = WaylandScale120();
  int usableWidth = 0, usableHeight = 0;
  UsableArea(scale120, &usableWidth, &usableHeight);
  wls.startScale = WaylandStartScale(SettingValue(kScaleSetting), usableWidth, usableHeight, look,
                                     scale120, wls.width, wls.height);
}

void TellFocus(bool first, bool activated) {
  switch (FocusAfter(first, wls.states.activated, activated)) {
    case FocusStep::Gained:
      WaylandQueue(BackendEvent{BackendEvent::Kind::FocusGained});
      break;
    case FocusStep::Lost:
      WaylandQueue(BackendEvent{BackendEvent::Kind::FocusLost});
      break;
    case FocusStep::None:
      break;
  }
}

void CloseWindow() {
  WaylandFreeBuffers();
  WaylandCloseFrame();
  if (wls.fractional) wp_fractional_scale_v1_destroy(wls.fractional);
  if (wls.viewport) wp_viewport_destroy(wls.viewport);
  if (wls.surface) wl_surface_destroy(wls.surface);
}

}  // namespace

// A compositor older than the buffer scale shows buffers at scale 1.
int WaylandScale120() {
  if (Fractional()) return wls.fractionalScale;
  return wls.compositorVersion >= 3 ? WaylandBestOutputScale() * kWholeScale : kWholeScale;
}

void WaylandStartSize(int* width, int* height) {
  FramedSize(wls.width * wls.startScale, wls.height * wls.startScale, wls.look, WaylandScale120(),
             width, height);
}

void WaylandKeptSize(int* width, int* height) {
  if (wls.floatingWidth <= 0) {
    WaylandStartSize(width, height);
    return;
  }
  *width = wls.floatingWidth;
  *height = wls.floatingHeight;
}

void WaylandConfigured(int width, int height, const ToplevelStates& states) {
  const bool first = !wls.configured;
  const FrameLook look = LookFor(states, wls.ownFrame);
  const bool restyled = look != wls.look;
  if (first) ChooseStartScale(look);
  wls.look = look;
  if (width <= 0 || height <= 0) WaylandKeptSize(&width, &height);
  const bool resized = width != wls.surfaceWidth || height != wls.surfaceHeight;
  const bool refocused = states.activated != wls.states.activated;
  TellFocus(first, states.activated);
  wls.states = states;
  wls.surfaceWidth = width;
  wls.surfaceHeight = height;
  if (!states.maximized && !states.fullscreen && !states.tiled) {
    wls.floatingWidth = width;
    wls.floatingHeight = height;
  }
  wls.configured = true;
  if (first || resized || restyled || wls.appliedScale != WaylandScale120()) ApplySize();
  else if (refocused && look != FrameLook::Bare) WaylandRedrawFrame();
}

void WaylandClosed() { WaylandQueue(BackendEvent{BackendEvent::Kind::Close}); }

void WaylandScaleChanged() {
  if (wls.configured && wls.appliedScale != WaylandScale120()) ApplySize();
}

const char* WaylandOpenWindow(int width, int height, int timeoutMs) {
  wls.width = width;
  wls.height = height;
  wls.surface = wl_compositor_create_surface(wls.compositor);
  wl_surface_add_listener(wls.surface, &kSurfaceListener, nullptr);
  if (wls.viewporter && wls.fractionalScales) {
    wls.viewport = wp_viewporter_get_viewport(wls.viewporter, wls.surface);
    wls.fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(wls.fractionalScales, wls.surface);
    wp_fractional_scale_v1_add_listener(wls.fractional, &kFractionalListener, nullptr);
  }
  if (!WaylandOpenFrame(CurrentIdentity().appId)) {
    CloseWindow();
    return "the window's frame could not be made";
  }
  // Before the first configure, the frame a window of no state has.
  SetMinSize(LookFor(ToplevelStates{}, wls.ownFrame), WaylandScale120());
  wl_surface_commit(wls.surface);
  const WaylandWaited waited = WaylandDispatchUntil([] { return wls.configured; }, timeoutMs);
  const char* why = WaylandWaitFailure(waited);
  if (!why && !wls.buffers[0].buffer) why = "no memory for the window's pictures";
  if (why) CloseWindow();
  return why;
}

void WaylandCloseWindow() { CloseWindow(); }

void WaylandSetTitle(const char* utf8Title) {
  if (KeepTitle(wls.title, utf8Title)) WaylandFrameTitle();
}
