#include "platform/choice/desktop_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/picture_layout.h"

namespace {

std::string Names(const DesktopOrder& order) {
  std::string names;
  for (size_t i = 0; i < order.count; ++i)
    names += order.desktops[i] == Desktop::Wayland ? "wayland " : "x11 ";
  return names;
}

// Wayland first in a Wayland session, X11 after it as the way out; the
// player's SDL_VIDEODRIVER list, in its order, instead when it names one.
TEST(DesktopChoice, WaylandWhenTheSessionHasItX11AfterItAndTheSettingChooses) {
  const struct {
    const char* videoDriver;
    const char* waylandDisplay;
    const char* order;
  } cases[] = {
      {nullptr, nullptr, "x11 "},
      {nullptr, "", "x11 "},
      {nullptr, "wayland-0", "wayland x11 "},
      {"x11", "wayland-0", "x11 "},
      {"wayland", nullptr, "wayland "},
      {"WAYLAND,x11", nullptr, "wayland x11 "},
      {"x11,wayland,x11", "wayland-0", "x11 wayland "},
      {"kmsdrm,dummy", "wayland-0", "wayland x11 "},  // none it can show a window on
      {"waylandx", nullptr, "x11 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(DesktopsToTry(c.videoDriver, c.waylandDisplay)), c.order)
        << (c.videoDriver ? c.videoDriver : "unset") << " / "
        << (c.waylandDisplay ? c.waylandDisplay : "unset");
}

// A press maps onto the logical pixel under it, and beside the picture
// (the white round it, or past a window smaller than the screen) to none.
TEST(DesktopChoice, APressMapsOntoThePictureOrBesideIt) {
  const PictureLayout centred = LayoutFor(800, 600, 240, 294);  // scale 2 at (160, 6)
  const struct {
    PictureLayout at;
    int x, y;
    bool on;
    int px, py;
  } cases[] = {
      {centred, 160, 6, true, 0, 0},       {centred, 159, 6, false, 0, 0},
      {centred, 161, 7, true, 0, 0},       {centred, 162, 8, true, 1, 1},
      {centred, 639, 593, true, 239, 293}, {centred, 640, 300, false, 0, 0},
      {centred, 300, 594, false, 0, 0},    {LayoutFor(100, 100, 240, 294), 99, 99, true, 99, 99},
  };
  for (const auto& c : cases) {
    ScreenPoint p{-1, -1};
    EXPECT_EQ(PointOnPicture(c.at, c.x, c.y, &p), c.on) << c.x << "," << c.y;
    if (c.on) {
      EXPECT_TRUE(p.x == c.px && p.y == c.py) << c.x << "," << c.y << " -> " << p.x << "," << p.y;
    }
  }
}

}  // namespace
