// Inside the native Wayland backend: the arithmetic from what the
// compositor says of the window (its size in surface units, its states,
// the scale) to what the program makes of it (buffer pixels, the buffer's
// scale or the viewport, the start scale, the focus). Plain functions,
// tested without a compositor.
#pragma once
#include <cstdint>
#include <span>

#include "platform/wayland/wayland_frame_areas.h"

// scale120 is device pixels per surface unit times 120 (the
// fractional-scale protocol's unit).
inline constexpr int kWholeScale = 120;

int DevicePixels(int surfaceUnits, int scale120);  // rounded to the nearest
int SurfaceUnits(int devicePixels, int scale120);  // rounded up: room for all of them

// The states of an xdg_toplevel.configure that the program follows.
struct ToplevelStates {
  bool activated = false;
  bool maximized = false;
  bool fullscreen = false;
  bool tiled = false;  // on any side
};
ToplevelStates StatesOf(std::span<const uint32_t> states);
// The frame for those states; Bare whenever the compositor draws the frame.
FrameLook LookFor(const ToplevelStates& states, bool ownFrame);

// How the surface shows a window of surfaceWidth x surfaceHeight units.
struct SurfacePlan {
  int bufferWidth;  // device pixels
  int bufferHeight;
  int bufferScale;    // for wl_surface.set_buffer_scale; 0: none to set
  bool viewport;      // the buffer is shown through the viewport, at its destination:
  int viewportWidth;  // the surface's size
  int viewportHeight;
};
// fractional: the compositor's preferred fractional scale is in force,
// shown through a viewport; bufferScales: the compositor takes a buffer
// scale (wl_compositor 3).
SurfacePlan PlanFor(int surfaceWidth, int surfaceHeight, int scale120, bool fractional,
                    bool bufferScales);

// The scale the window opens at: the player's setting when it is one, else
// the largest whole scale at which the screen with its frame fits the
// usable area (device pixels): the compositor's bounds where it tells
// them, else the output's whole mode.
int WaylandStartScale(const char* setting, int usableWidth, int usableHeight, FrameLook look,
                      int scale120, int width, int height);
// The window's size in surface units for a picture of width x height
// device pixels with its frame.
void FramedSize(int width, int height, FrameLook look, int scale120, int* surfaceWidth,
                int* surfaceHeight);

// What a configure tells the program of its focus.
enum class FocusStep : uint8_t { None, Gained, Lost };
// The first configure always tells: a window that opens without the focus
// says so, as one that opens with it does.
FocusStep FocusAfter(bool first, bool wasActivated, bool activated);
