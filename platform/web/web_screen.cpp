// The web backend's screen: the logical screen in a canvas of its own size,
// which the page scales up by a whole number in device pixels with no
// smoothing, centred on white, as the desktop windows show it. Only the
// rectangles that changed are handed to the canvas, each as an image of
// its own size.
#include <algorithm>

#include "platform/web/web_internal.h"

namespace {

// 0x00RRGGBB as the canvas's bytes R, G, B, A in memory.
constexpr uint32_t CanvasPixel(uint32_t p) {
  return 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}
static_assert(CanvasPixel(0x00112233u) == 0xFF332211u);

}  // namespace

void WebPlaceCanvas() {
  web.layout = LayoutFor(web_tab_width(), web_tab_height(), web.width, web.height);
  const PictureLayout& at = web.layout;
  web_canvas_place(at.left, at.top, at.shownWidth, at.shownHeight, at.scale);
}

void WebPresent(const ScreenRows& screen, std::span<const RECT> dirty) {
  if (web.rgba.empty()) return;
  for (const RECT& part : dirty) {
    const int left = std::max(0, static_cast<int>(part.left));
    const int right = std::min(screen.width, static_cast<int>(part.right));
    const int top = std::max(0, static_cast<int>(part.top));
    const int bottom = std::min(screen.height, static_cast<int>(part.bottom));
    if (right <= left || bottom <= top) continue;
    // The rectangle's rows one after another: the canvas takes only them.
    const int width = right - left;
    uint32_t* to = web.rgba.data();
    for (int y = top; y < bottom; ++y, to += width) {
      const uint32_t* from = screen.row(y, left, right);
      std::transform(from, from + width, to, CanvasPixel);
      std::copy_n(from, width, web.shown.data() + static_cast<ptrdiff_t>(y) * web.width + left);
    }
    web_canvas_put(web.rgba.data(), left, top, width, bottom - top);
  }
}

bool WebShownRow(int y, int left, int right, uint32_t* out) {
  if (web.shown.empty() || y < 0 || y >= web.height || left < 0 || right > web.width) return false;
  std::copy_n(web.shown.data() + static_cast<ptrdiff_t>(y) * web.width + left, right - left, out);
  return true;
}
