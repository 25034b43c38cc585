/*
 * Turns a configure's size, states and scale into flags, a frame look, buffer sizes and focus
 * steps, keeping no state of its own. The flags pick the look, and look and scale give the frame's
 * insets, taken off the usable area for the start scale and added round the picture for the
 * window's size.
 */
#include "platform/wayland/wayland_sizes.h"

#include "platform/desktop/picture_layout.h"

namespace {

// xdg_toplevel's state values (xdg-shell), the tiled ones from version 2.
enum : uint32_t {
  kMaximized = 1,
  kFullscreen = 2,
  kActivated = 4,
  kTiledLeft = 5,
  kTiledBottom = 8,
};

}  // namespace

int DevicePixels(int surfaceUnits, int scale120) {
  return (surfaceUnits * scale120 + kWholeScale / 2) / kWholeScale;
}

int SurfaceUnits(int devicePixels, int scale120) {
  // Rounding up means converting back never gives fewer pixels: at scale120 150, 127 pixels become
  // 102 units, which make 128.
  return (devicePixels * kWholeScale + scale120 - 1) / scale120;
}

ToplevelStates StatesOf(std::span<const uint32_t> states) {
  ToplevelStates s;
  for (const uint32_t state : states) {
    s.activated = s.activated || state == kActivated;
    s.maximized = s.maximized || state == kMaximized;
    s.fullscreen = s.fullscreen || state == kFullscreen;
    // The four tiled values are consecutive, so a range covers them; unlisted values set no flag.
    s.tiled = s.tiled || (state >= kTiledLeft && state <= kTiledBottom);
  }
  return s;
}

FrameLook LookFor(const ToplevelStates& states, bool ownFrame) {
  // Fullscreen is tested first, so it wins over maximized or tiled.
  if (!ownFrame || states.fullscreen) return FrameLook::Bare;
  return states.maximized || states.tiled ? FrameLook::Flush : FrameLook::Framed;
}

SurfacePlan PlanFor(int surfaceWidth, int surfaceHeight, int scale120, bool fractional,
                    bool bufferScales) {
  SurfacePlan plan{
      DevicePixels(surfaceWidth, scale120), DevicePixels(surfaceHeight, scale120), 0, false, 0, 0};
  if (fractional) {
    // The viewport does the scaling, so an earlier whole buffer scale must be reset to 1.
    plan.bufferScale = 1;
    plan.viewport = true;
    plan.viewportWidth = surfaceWidth;
    plan.viewportHeight = surfaceHeight;
  } else if (bufferScales) {
    plan.bufferScale = scale120 / kWholeScale;
  }
  return plan;
}

int WaylandStartScale(const char* setting, int usableWidth, int usableHeight, FrameLook look,
                      int scale120, int width, int height) {
  const FrameInsets in = InsetsFor(look, scale120);
  return StartScale(setting, usableWidth - in.left - in.right, usableHeight - in.top - in.bottom,
                    width, height);
}

void FramedSize(int width, int height, FrameLook look, int scale120, int* surfaceWidth,
                int* surfaceHeight) {
  const FrameInsets in = InsetsFor(look, scale120);
  *surfaceWidth = SurfaceUnits(width + in.left + in.right, scale120);
  *surfaceHeight = SurfaceUnits(height + in.top + in.bottom, scale120);
}

FocusStep FocusAfter(bool first, bool wasActivated, bool activated) {
  // The first configure skips this comparison, as there is no earlier focus to compare with.
  if (!first && activated == wasActivated) return FocusStep::None;
  return activated ? FocusStep::Gained : FocusStep::Lost;
}
