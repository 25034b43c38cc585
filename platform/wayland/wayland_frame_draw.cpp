// The look of the program's own frame: a light title strip with the title
// in bold, centred, and a close button at its right end whose cross is lit
// red under the pointer; an edge of the strip's colour round the window,
// rimmed by a line one device pixel a scale step wide. The window that has
// the focus has the darker strip and text. Everything is drawn in buffer
// pixels at the scale in force; the title goes through the layer's own
// text drawing (FreeType, the known face), so it is as crisp as the picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/gdi.h"
#include "platform/surface.h"
#include "platform/utf16.h"
#include "platform/wayland/wayland_internal.h"

namespace {

constexpr int kTitleHeight = 14;  // surface units: the title text's character height
constexpr int kCrossSize = 10;    // surface units: the close button's cross
constexpr int kLitSize = 20;      // ... the red disc under it when lit

struct Palette {
  uint32_t strip;
  uint32_t rim;
  uint32_t text;
};
constexpr Palette kActive{0x00DEDEDE, 0x009A9A9A, 0x00242424};
constexpr Palette kInactive{0x00F2F2F2, 0x00C4C4C4, 0x00999999};
constexpr uint32_t kLit = 0x00D6463C;
constexpr uint32_t kOnLit = 0x00FFFFFF;

COLORREF AsColorRef(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

uint32_t Mix(uint32_t under, uint32_t over, double coverage) {
  const auto channel = [&](int shift) {
    const double a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(a + (b - a) * coverage)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

struct Canvas {
  uint32_t* pixels;
  int width;
  int height;
  uint32_t& At(int x, int y) const { return pixels[static_cast<ptrdiff_t>(y) * width + x]; }
};

void Fill(const Canvas& c, RECT r, uint32_t color) {
  r = {std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, c.width),
       std::min<LONG>(r.bottom, c.height)};
  for (LONG y = r.top; y < r.bottom; ++y) std::fill(&c.At(r.left, y), &c.At(r.right, y), color);
}

// Coverage of a pixel centre by a shape whose signed distance from it is
// `outside` (negative inside): one pixel of soft edge.
double Coverage(double outside) { return std::clamp(0.5 - outside, 0.0, 1.0); }

// The close button: a cross, on a disc when lit.
void DrawClose(const Canvas& c, const RECT& box, int scale120, const Palette& p) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double arm = DevicePixels(kCrossSize, scale120) / 2.0;
  const double stroke = std::max(1.0, 1.5 * scale120 / kWholeScale) / 2.0;
  const double disc = DevicePixels(kLitSize, scale120) / 2.0;
  for (LONG y = box.top; y < box.bottom; ++y) {
    for (LONG x = box.left; x < box.right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      uint32_t& px = c.At(x, y);
      if (wls.closeLit) px = Mix(px, kLit, Coverage(std::hypot(dx, dy) - disc));
      // Distance to the nearer diagonal, within the arms' square.
      const double along = std::max(std::fabs(dx), std::fabs(dy)) - arm;
      const double across =
          std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0) - stroke;
      px = Mix(px, wls.closeLit ? kOnLit : p.text, Coverage(std::max(along, across)));
    }
  }
}

void DrawTitle(uint32_t* pixels, int width, int height, RECT box, const Palette& p, int scale120) {
  // A unit a byte at most, and the NUL.
  Utf16Units<std::tuple_size_v<decltype(DesktopTitle::text)> + 1> text;
  AppendUtf16(WaylandFrameTitleText(), text);
  if (text.count == 0 || box.right <= box.left) return;
  Surface surface{width, height, width, pixels};
  HDC dc = CreateSurfaceDC(&surface, box, POINT{0, 0});
  if (!dc) return;
  LOGFONTW font{};
  font.lfHeight = -DevicePixels(kTitleHeight, scale120);
  font.lfWeight = FW_BOLD;
  HFONT face = CreateFontIndirectW(&font);
  HGDIOBJ previous = SelectObject(dc, face);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, AsColorRef(p.text));
  const auto* wide = reinterpret_cast<LPCWSTR>(text.units.data());
  const int count = static_cast<int>(text.count);
  SIZE size{0, 0};
  GetTextExtentExPointW(dc, wide, count, 0, nullptr, nullptr, &size);
  // Centred while it fits, else from the left and cut at the right.
  const UINT along = size.cx <= box.right - box.left ? DT_CENTER : DT_LEFT;
  DrawTextW(dc, wide, count, &box, along | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previous);
  DeleteObject(face);
  DeleteSurfaceDC(dc);
}

}  // namespace

void WaylandDrawFrame(uint8_t* pixels, int width, int height, bool titled) {
  if (wls.look == FrameLook::Bare || width <= 0 || height <= 0) return;
  const int scale120 = wls.appliedScale;
  const Palette& p = wls.states.activated ? kActive : kInactive;
  const Canvas c{reinterpret_cast<uint32_t*>(pixels), width, height};
  const FrameInsets in = InsetsFor(wls.look, scale120);
  Fill(c, {0, 0, width, in.top}, p.strip);
  Fill(c, {0, in.top, in.left, height}, p.strip);
  Fill(c, {width - in.right, in.top, width, height}, p.strip);
  Fill(c, {0, height - in.bottom, width, height}, p.strip);
  const int line = std::max(1, scale120 / kWholeScale);
  if (wls.look == FrameLook::Framed) {
    Fill(c, {0, 0, width, line}, p.rim);
    Fill(c, {0, height - line, width, height}, p.rim);
    Fill(c, {0, 0, line, height}, p.rim);
    Fill(c, {width - line, 0, width, height}, p.rim);
  }
  const RECT strip = TitleStrip(wls.look, scale120, width);
  const RECT close = CloseButton(wls.look, scale120, width);
  Fill(c, {strip.left, strip.bottom - line, strip.right, strip.bottom}, p.rim);
  DrawClose(c, RECT{close.left, close.top, close.right, close.bottom - line}, scale120, p);
  // The title keeps clear of the button on both sides, so that it stays centred.
  const LONG side = close.right - close.left;
  if (titled)
    DrawTitle(c.pixels, width, height,
              RECT{strip.left + side, strip.top, strip.right - side, strip.bottom - line}, p,
              scale120);
}
