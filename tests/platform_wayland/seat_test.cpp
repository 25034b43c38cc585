// The seat as the compositor drives it: keys through a real keymap, with
// the same codes as the X11 window's; the pointer and the fingers mapped
// in device pixels onto the picture at whole and fractional scales; only
// the left button as the stylus; every press released; no key repeating
// once the keyboard has gone.
#include <SDL.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/wayland/wayland_internal.h"
#include "tests/support/table_cases.h"

// Events compare and print by their fields (found by argument lookup, so
// beside BackendEvent).
bool operator==(const BackendEvent& a, const BackendEvent& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.key == b.key;
}
void PrintTo(const BackendEvent& e, std::ostream* out) {
  *out << "{kind " << static_cast<int>(e.kind) << ", " << e.x << ", " << e.y << ", key " << e.key
       << "}";
}

namespace {

using Kind = BackendEvent::Kind;

// Stand-ins for the compositor's objects: the listeners compare them only.
int surfaceObject = 0;
int outputObject = 0;
int viewportObject = 0;
wl_surface* const kSurface = reinterpret_cast<wl_surface*>(&surfaceObject);

// Everything the program has been given so far.
std::vector<BackendEvent> Events() {
  std::vector<BackendEvent> got;
  BackendEvent e{};
  while (WaylandWaitEvent(&e, 0)) got.push_back(e);
  return got;
}

BackendEvent Mouse(Kind kind, int x, int y) { return BackendEvent{kind, x, y, 0}; }
BackendEvent Key(Kind kind, UINT vk) { return BackendEvent{kind, 0, 0, vk}; }

class Seat : public ::testing::Test {
 protected:
  void SetUp() override {
    wls = WaylandState{};
    wls.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    ASSERT_NE(wls.xkb, nullptr);
  }
  void TearDown() override {
    WaylandSeatGone();
    wls = WaylandState{};
  }

  // A window of the logical screen, surfaceWidth x surfaceHeight surface
  // units at scale120 (whole: an output's scale; else fractional, through
  // a viewport), its buffers in device pixels as the window makes them.
  static void ShowAt(int scale120, int surfaceWidth, int surfaceHeight) {
    wls.width = 240;
    wls.height = 294;
    wls.surface = kSurface;
    wls.compositorVersion = 4;
    if (scale120 % kWholeScale == 0) {
      wls.outputs[0] = WaylandOutput{
          reinterpret_cast<wl_output*>(&outputObject), 1, scale120 / kWholeScale, 0, 0, true};
    } else {
      wls.viewport = reinterpret_cast<wp_viewport*>(&viewportObject);
      wls.fractionalScale = scale120;
    }
    ASSERT_EQ(WaylandScale120(), scale120);
    wls.appliedScale = scale120;
    wls.bufferWidth = (surfaceWidth * scale120 + kWholeScale / 2) / kWholeScale;
    wls.bufferHeight = (surfaceHeight * scale120 + kWholeScale / 2) / kWholeScale;
    // Where the buffers show the picture with no frame of the program's.
    wls.picture = LayoutFor(wls.bufferWidth, wls.bufferHeight, wls.width, wls.height);
  }

  static void PointerAt(double x, double y) {
    kWaylandPointer.enter(nullptr, nullptr, 1, kSurface, wl_fixed_from_double(x),
                          wl_fixed_from_double(y));
  }
  static void Button(uint32_t button, bool down) {
    kWaylandPointer.button(
        nullptr, nullptr, 2, 0, button,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  }
  static void Finger(int id, double x, double y) {
    kWaylandTouch.down(nullptr, nullptr, 3, 0, kSurface, id, wl_fixed_from_double(x),
                       wl_fixed_from_double(y));
  }
  static void FingerMoves(int id, double x, double y) {
    kWaylandTouch.motion(nullptr, nullptr, 0, id, wl_fixed_from_double(x), wl_fixed_from_double(y));
  }
  static void FingerUp(int id) { kWaylandTouch.up(nullptr, nullptr, 4, 0, id); }

  // The compositor's keymap, as it hands it over: a file of its text.
  static void UsKeymap() {
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(wls.xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_NE(keymap, nullptr);
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text, size), static_cast<ssize_t>(size));
    shiftMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    ctrlMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_CTRL);
    std::free(text);
    xkb_keymap_unref(keymap);
    kWaylandKeyboard.keymap(nullptr, nullptr, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                            static_cast<uint32_t>(size));
    ASSERT_NE(wls.keyState, nullptr);
    kWaylandKeyboard.enter(nullptr, nullptr, 5, kSurface, nullptr);
  }
  static void Modifiers(uint32_t depressed) {
    kWaylandKeyboard.modifiers(nullptr, nullptr, 6, depressed, 0, 0, 0);
  }
  static void Press(uint32_t evdev, bool down) {
    kWaylandKeyboard.key(nullptr, nullptr, 7, 0, evdev,
                         down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  }

  static inline uint32_t shiftMask = 0;
  static inline uint32_t ctrlMask = 0;
};

// Keys: the code a key gives on Wayland through the keymap, with the
// modifiers held, is the one the X11 window gives for SDL's key.
enum class Held { None, Shift, Ctrl };
struct KeyCase : NamedCase {
  uint32_t evdev;
  Held held;
  SDL_Keycode sdl;  // what SDL names the same key on X11
  UINT vk;          // 0: the program does not take it
};
// clang-format off
const KeyCase kKeyCases[] = {
    {{"Left"}, KEY_LEFT, Held::None, SDLK_LEFT, VK_LEFT},
    {{"Right"}, KEY_RIGHT, Held::None, SDLK_RIGHT, VK_RIGHT},
    {{"Up"}, KEY_UP, Held::None, SDLK_UP, VK_UP},
    {{"Down"}, KEY_DOWN, Held::None, SDLK_DOWN, VK_DOWN},
    {{"Return"}, KEY_ENTER, Held::None, SDLK_RETURN, VK_RETURN},
    {{"KeypadEnter"}, KEY_KPENTER, Held::None, SDLK_KP_ENTER, VK_RETURN},
    {{"Escape"}, KEY_ESC, Held::None, SDLK_ESCAPE, VK_ESCAPE},
    {{"Space"}, KEY_SPACE, Held::None, SDLK_SPACE, VK_SPACE},
    {{"Tab"}, KEY_TAB, Held::None, SDLK_TAB, VK_TAB},
    {{"ShiftTab"}, KEY_TAB, Held::Shift, SDLK_TAB, VK_TAB},
    {{"F1"}, KEY_F1, Held::None, SDLK_F1, VK_F1},
    {{"F2"}, KEY_F2, Held::None, SDLK_F2, VK_F2},
    {{"F10"}, KEY_F10, Held::None, SDLK_F10, VK_F10},
    {{"Menu"}, KEY_COMPOSE, Held::None, SDLK_APPLICATION, VK_APPS},
    {{"CtrlZ"}, KEY_Z, Held::Ctrl, SDLK_z, 'Z'},
    {{"CtrlN"}, KEY_N, Held::Ctrl, SDLK_n, 'N'},
    {{"CtrlQ"}, KEY_Q, Held::Ctrl, SDLK_q, 'Q'},
    {{"ShiftA"}, KEY_A, Held::Shift, SDLK_a, 'A'},
    {{"LeftCtrl"}, KEY_LEFTCTRL, Held::None, SDLK_LCTRL, VK_CONTROL},
    {{"RightShift"}, KEY_RIGHTSHIFT, Held::None, SDLK_RSHIFT, VK_SHIFT},
    {{"F3NotTaken"}, KEY_F3, Held::None, SDLK_F3, 0},
};
// clang-format on

class KeyTable : public Seat, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, GivesTheCodeOfTheX11Window) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(SdlVirtualKey(c.sdl), c.vk) << "the X11 window's code";
  UsKeymap();
  Modifiers(c.held == Held::Shift ? shiftMask : c.held == Held::Ctrl ? ctrlMask : 0);
  Press(c.evdev, true);
  Press(c.evdev, false);
  const std::vector<BackendEvent> want =
      c.vk ? std::vector<BackendEvent>{Key(Kind::KeyDown, c.vk), Key(Kind::KeyUp, c.vk)}
           : std::vector<BackendEvent>{};
  EXPECT_EQ(Events(), want);
}
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::ValuesIn(kKeyCases), CaseName<KeyCase>);

// A held key repeats at the compositor's rate until it is let go, and not a
// moment beyond the keyboard's leaving: the keys held then are let go.
TEST_F(Seat, KeysHeldWhenTheKeyboardLeavesAreLetGoAndStopRepeating) {
  UsKeymap();
  kWaylandKeyboard.repeat_info(nullptr, nullptr, 1000, 0);
  Press(KEY_LEFTCTRL, true);
  Press(KEY_LEFT, true);
  usleep(3000);
  const std::vector<BackendEvent> held = Events();
  ASSERT_GE(held.size(), 3u);
  EXPECT_EQ(held[0], Key(Kind::KeyDown, VK_CONTROL));
  EXPECT_EQ(held[1], Key(Kind::KeyDown, VK_LEFT));
  EXPECT_EQ(held[2], Key(Kind::KeyDown, VK_LEFT)) << "the first repeat";
  kWaylandKeyboard.leave(nullptr, nullptr, 8, kSurface);
  usleep(3000);
  EXPECT_EQ(Events(), std::vector<BackendEvent>{Key(Kind::KeyUp, VK_CONTROL)});
}

// The pointer and a finger at the same point of the window, at each scale:
// surface units are made device pixels before they meet the picture.
struct ScaleCase : NamedCase {
  int scale120;
  int surfaceWidth;
  int surfaceHeight;
  double x;  // surface units
  double y;
  ScreenPoint want;
};
// clang-format off
const ScaleCase kScaleCases[] = {
    {{"Whole1"}, 120, 240, 294, 100.5, 50.25, {100, 50}},
    {{"Whole2"}, 240, 240, 294, 100.5, 50.25, {100, 50}},
    // A wider window: the picture at scale 3 is centred, 90 device pixels in.
    {{"Whole3Centred"}, 360, 300, 294, 100.0, 50.0, {70, 50}},
    // 320 x 392 surface units are 480 x 588 device pixels: the picture at 2.
    {{"Fractional1_5"}, 180, 320, 392, 100.0, 50.0, {75, 37}},
};
// clang-format on

class AtScale : public Seat, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(AtScale, ThePointersLeftButtonTapsWhereItIs) {
  const ScaleCase& c = GetParam();
  ShowAt(c.scale120, c.surfaceWidth, c.surfaceHeight);
  PointerAt(c.x, c.y);
  Button(BTN_LEFT, true);
  Button(BTN_LEFT, false);
  EXPECT_EQ(Events(), (std::vector<BackendEvent>{Mouse(Kind::MouseDown, c.want.x, c.want.y),
                                                 Mouse(Kind::MouseUp, c.want.x, c.want.y)}));
}

TEST_P(AtScale, AFingerTapsWhereItIs) {
  const ScaleCase& c = GetParam();
  ShowAt(c.scale120, c.surfaceWidth, c.surfaceHeight);
  Finger(7, c.x, c.y);
  FingerUp(7);
  EXPECT_EQ(Events(), (std::vector<BackendEvent>{Mouse(Kind::MouseDown, c.want.x, c.want.y),
                                                 Mouse(Kind::MouseUp, c.want.x, c.want.y)}));
}
INSTANTIATE_TEST_SUITE_P(Seat, AtScale, ::testing::ValuesIn(kScaleCases), CaseName<ScaleCase>);

// Only the left button is the stylus: the right one (the desktop's menu
// button), the middle one and the side ones tap nothing.
TEST_F(Seat, OnlyTheLeftButtonIsTheStylus) {
  ShowAt(120, 240, 294);
  PointerAt(50, 60);
  for (const uint32_t button : {BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA}) {
    Button(button, true);
    Button(button, false);
  }
  EXPECT_EQ(Events(), std::vector<BackendEvent>{});
  Button(BTN_LEFT, true);
  EXPECT_EQ(Events(), std::vector<BackendEvent>{Mouse(Kind::MouseDown, 50, 60)});
}

// A finger that goes down on the picture and is lifted over the white
// margin beside it still lets go, at the picture's nearest point.
TEST_F(Seat, AFingerLiftedOverTheMarginLetsGo) {
  ShowAt(120, 400, 294);  // the picture 80 pixels in
  Finger(3, 100, 100);
  FingerMoves(3, 10, 120);
  FingerUp(3);
  EXPECT_EQ(Events(), (std::vector<BackendEvent>{Mouse(Kind::MouseDown, 20, 100),
                                                 Mouse(Kind::MouseUp, 0, 120)}));
}

}  // namespace
