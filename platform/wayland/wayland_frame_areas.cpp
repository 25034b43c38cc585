/*
 * Works out where the parts of the drawn frame lie and which of them a point hits. InsetsFor is
 * the base: TitleStrip is cut from its insets, CloseButton from that strip, and FrameAreaAt tests
 * a point against them, leaving the outer edge to EdgeArea. Nothing is kept between calls, so
 * drawing and hit testing agree only when given the same look, scale and size.
 */
#include "platform/wayland/wayland_frame_areas.h"

#include <algorithm>

#include "platform/wayland/wayland_sizes.h"

namespace {

bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// An edge's area, or a corner's where the point is that near a corner.
FrameArea EdgeArea(int scale120, int width, int height, int x, int y, int edge) {
  const int corner = DevicePixels(kFrameCorner, scale120);
  const bool left = x < corner, right = x >= width - corner;
  const bool top = y < corner, bottom = y >= height - corner;
  if (y < edge) return left ? FrameArea::TopLeft : right ? FrameArea::TopRight : FrameArea::Top;
  if (y >= height - edge)
    return left ? FrameArea::BottomLeft : right ? FrameArea::BottomRight : FrameArea::Bottom;
  // A corner reaches further than the edge is thick: at one pixel a unit, (2, 15) is on the
  // 4-pixel left edge and within 20 of the top, so TopLeft.
  if (x < edge) return top ? FrameArea::TopLeft : bottom ? FrameArea::BottomLeft : FrameArea::Left;
  return top ? FrameArea::TopRight : bottom ? FrameArea::BottomRight : FrameArea::Right;
}

}  // namespace

FrameInsets InsetsFor(FrameLook look, int scale120) {
  if (look == FrameLook::Bare) return {};
  const int title = DevicePixels(kFrameTitle, scale120);
  if (look == FrameLook::Flush) return {0, title, 0, 0};
  const int edge = DevicePixels(kFrameEdge, scale120);
  return {edge, edge + title, edge, edge};
}

RECT TitleStrip(FrameLook look, int scale120, int width) {
  if (look == FrameLook::Bare) return {0, 0, 0, 0};
  const FrameInsets in = InsetsFor(look, scale120);
  return {in.left, in.top - DevicePixels(kFrameTitle, scale120), width - in.right, in.top};
}

RECT CloseButton(FrameLook look, int scale120, int width) {
  const RECT strip = TitleStrip(look, scale120, width);
  const LONG side = strip.bottom - strip.top;
  // A window narrower than the strip is high gets a narrower button, not one past the strip's left
  // end.
  return {std::max(strip.left, strip.right - side), strip.top, strip.right, strip.bottom};
}

FrameArea FrameAreaAt(FrameLook look, int scale120, int width, int height, int x, int y) {
  if (look == FrameLook::Bare || x < 0 || y < 0 || x >= width || y >= height)
    return FrameArea::Picture;
  const FrameInsets in = InsetsFor(look, scale120);
  // The top edge is measured by in.left, because in.top includes the title. Flush has no side
  // insets, so no point reaches EdgeArea.
  if (x < in.left || x >= width - in.right || y < in.left || y >= height - in.bottom)
    return EdgeArea(scale120, width, height, x, y, in.left);
  if (Inside(CloseButton(look, scale120, width), x, y)) return FrameArea::Close;
  if (y < in.top) return FrameArea::Title;
  return FrameArea::Picture;
}
