// Inside the desktop backends: where the logical screen lies in a window,
// in the window's own pixels (device pixels where the desktop scales).
#pragma once
#include <string_view>

// The largest integer scale that fits (at least 1), centred. A window
// smaller than the screen (the desktop may ignore the minimum size) shows
// its top-left part, and clicks map onto that part.
struct PictureLayout {
  int scale;
  int left;  // window pixels
  int top;
  int shownWidth;  // logical pixels of the screen that the window shows
  int shownHeight;
};
constexpr PictureLayout LayoutFor(int windowWidth, int windowHeight, int width, int height) {
  int scale = 1;
  while ((scale + 1) * width <= windowWidth && (scale + 1) * height <= windowHeight) ++scale;
  const int left = windowWidth > scale * width ? (windowWidth - scale * width) / 2 : 0;
  const int top = windowHeight > scale * height ? (windowHeight - scale * height) / 2 : 0;
  const int shownWidth = windowWidth < width ? (windowWidth > 0 ? windowWidth : 0) : width;
  const int shownHeight = windowHeight < height ? (windowHeight > 0 ? windowHeight : 0) : height;
  return {scale, left, top, shownWidth, shownHeight};
}
static_assert(LayoutFor(480, 588, 240, 294).scale == 2 && LayoutFor(480, 588, 240, 294).left == 0);
static_assert(LayoutFor(800, 600, 240, 294).scale == 2 &&
              LayoutFor(800, 600, 240, 294).left == 160);
static_assert(LayoutFor(100, 100, 240, 294).scale == 1 && LayoutFor(100, 100, 240, 294).left == 0 &&
              LayoutFor(100, 100, 240, 294).shownWidth == 100);
static_assert(LayoutFor(300, 200, 240, 294).left == 30 && LayoutFor(300, 200, 240, 294).top == 0 &&
              LayoutFor(300, 200, 240, 294).shownHeight == 200);

// The logical point under window pixel (x, y); false beside the picture.
struct ScreenPoint {
  int x;
  int y;
};
// The point of the picture nearest to a point of the window, beside the
// picture too: where a stroke lifted over the margin ends, so that every
// press heard has its release. The picture must show at least a pixel.
constexpr ScreenPoint NearestOnPicture(const PictureLayout& at, int x, int y) {
  const auto clamp = [](int v, int last) { return v < 0 ? 0 : v > last ? last : v; };
  return {clamp((x - at.left) / at.scale, at.shownWidth - 1),
          clamp((y - at.top) / at.scale, at.shownHeight - 1)};
}

static_assert(NearestOnPicture(LayoutFor(800, 600, 240, 294), 10, 599).x == 0 &&
              NearestOnPicture(LayoutFor(800, 600, 240, 294), 10, 599).y == 293 &&
              NearestOnPicture(LayoutFor(800, 600, 240, 294), 799, 7).x == 239);

constexpr bool PointOnPicture(const PictureLayout& at, int x, int y, ScreenPoint* out) {
  if (x < at.left || y < at.top) return false;
  const ScreenPoint p{(x - at.left) / at.scale, (y - at.top) / at.scale};
  if (p.x >= at.shownWidth || p.y >= at.shownHeight) return false;
  *out = p;
  return true;
}

// <prefix>_SCALE (platform/identity.h), the scale the player may choose.
inline constexpr std::string_view kScaleSetting = "SCALE";
// Whether the scale setting's value is a scale the player chose (1 to 8).
bool IsScaleSetting(const char* setting);

// The scale the window opens at: the setting when it is 1 to 8, else the
// largest whole scale at which the screen fits the usable area of the
// display (at least 1).
int StartScale(const char* setting, int usableWidth, int usableHeight, int width, int height);
