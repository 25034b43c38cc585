// Inside the native Wayland backend: the frame the program draws round its
// picture where the compositor draws none, as plain geometry. A title strip
// with a close button at its right end sits above the picture, and a narrow
// edge runs round both, by which the window is resized; a maximised or
// tiled window keeps the strip and loses the edge, a fullscreen one shows
// no frame. Sizes are fixed in surface units and laid out in buffer pixels
// at the scale in force, so the frame is as crisp as the picture.
#pragma once
#include <cstdint>

#include "platform/wintypes.h"

enum class FrameLook : uint8_t {
  Bare,    // no frame: fullscreen, or the compositor draws the frame
  Flush,   // the title strip alone: maximised or tiled
  Framed,  // the strip and the edge round the window
};

// Surface units.
inline constexpr int kFrameEdge = 4;     // the edge on every side
inline constexpr int kFrameTitle = 26;   // the title strip's height
inline constexpr int kFrameCorner = 20;  // how far from a corner the corner's grip reaches

// Buffer pixels round the picture.
struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
FrameInsets InsetsFor(FrameLook look, int scale120);

// What lies under a point of the window.
enum class FrameArea : uint8_t {
  Picture,  // inside the frame: the program's
  Title,    // the strip: drag to move, double-click to maximise, right button for the menu
  Close,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};
// The window is width x height buffer pixels; (x, y) a buffer pixel of it.
FrameArea FrameAreaAt(FrameLook look, int scale120, int width, int height, int x, int y);

// Buffer pixels of a window of width x height: the strip (the close button
// included), and the close button, square at its right end; empty when the
// look has no strip.
RECT TitleStrip(FrameLook look, int scale120, int width);
RECT CloseButton(FrameLook look, int scale120, int width);
