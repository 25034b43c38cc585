#include "platform/choice/desktop_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
      {",x11,,wayland,", nullptr, "x11 wayland "},  // empty names are none
      {",", "wayland-0", "wayland x11 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(DesktopsToTry(c.videoDriver, c.waylandDisplay)), c.order)
        << (c.videoDriver ? c.videoDriver : "unset") << " / "
        << (c.waylandDisplay ? c.waylandDisplay : "unset");
}

// The desktops attempted, in order, and the one whose attempt succeeds.
std::string attempted;
const char* opens = "";
const char* AttemptNamed(Desktop desktop, int, int) {
  const char* name = desktop == Desktop::Wayland ? "wayland" : "x11";
  attempted += std::string(name) + " ";
  if (std::string(name) == opens) return nullptr;
  return desktop == Desktop::Wayland ? "the compositor did not answer in time" : "no X server";
}

// Each desktop of the order is tried in turn until one opens: a failure of
// the first falls through to the next. When none opens, one line names
// every desktop tried, in order, where it was looked for and its reason.
TEST(DesktopChoice, EachDesktopIsTriedInTurnAndOneLineTellsWhyEachFailed) {
  setenv("WAYLAND_DISPLAY", "wayland-7", 1);
  unsetenv("DISPLAY");
  const struct {
    const char* list;  // SDL_VIDEODRIVER
    const char* opens;
    const char* attempted;
    const char* said;  // after "program: cannot open a window on the desktop: "
  } cases[] = {
      {"x11,wayland", "wayland", "x11 wayland ", ""},
      {"wayland,x11", "x11", "wayland x11 ", ""},
      {"wayland,x11", "wayland", "wayland ", ""},
      {"x11,wayland", "", "x11 wayland ",
       "x11 (DISPLAY=unset): no X server; "
       "wayland (WAYLAND_DISPLAY=wayland-7): the compositor did not answer in time\n"},
      {"wayland", "x11", "wayland ",
       "wayland (WAYLAND_DISPLAY=wayland-7): the compositor did not answer in time\n"},
  };
  for (const auto& c : cases) {
    attempted.clear();
    opens = c.opens;
    char* said = nullptr;
    size_t saidBytes = 0;
    std::FILE* err = open_memstream(&said, &saidBytes);
    const bool opened =
        OpenFirstDesktop(DesktopsToTry(c.list, "wayland-7"), AttemptNamed, 240, 294, err);
    std::fclose(err);
    EXPECT_EQ(opened, *c.said == 0) << c.list;
    EXPECT_EQ(attempted, c.attempted) << c.list;
    EXPECT_EQ(said, *c.said ? "program: cannot open a window on the desktop: " + std::string(c.said)
                            : std::string())
        << c.list;
    std::free(said);
  }
  unsetenv("WAYLAND_DISPLAY");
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
