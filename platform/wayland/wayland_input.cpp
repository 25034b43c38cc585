// The seat: keys through xkbcommon with the compositor's keymap and repeat,
// the pointer's left button and the first finger on the screen as the
// stylus. Positions come in surface units and are mapped in device pixels
// onto the picture as the buffers show it; a press beside the picture, a
// second finger while one is down, and other buttons do nothing.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/picture_layout.h"
#include "platform/wayland/wayland_internal.h"

namespace {

// The highest version bound. Events added later, such as axis_value120 with its null handler
// below, are then not sent; libwayland aborts on an event whose handler is null.
constexpr uint32_t kSeatVersion = 5;  // repeat_info (4) and touch shape (5)

using Kind = BackendEvent::Kind;

// Scales before dropping the fraction, so fractional positions keep their precision: at one and a
// half times kWholeScale, 10.5 surface units give 15.75 and so pixel 15.
int ToDevice(wl_fixed_t surface) {
  return static_cast<int>(wl_fixed_to_double(surface) * WaylandScale120() / kWholeScale);
}

PictureLayout BufferLayout() { return wls.picture; }

// The pointer's button at buffer pixel (x, y); nothing beside the picture.
void PointerStylus(Kind kind, int x, int y) {
  ScreenPoint p{};
  if (PointOnPicture(BufferLayout(), x, y, &p)) WaylandQueue(BackendEvent{kind, p.x, p.y, 0});
}

// Keyboard.
void Keymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  // The descriptor belongs to this handler, so each way out closes it, also for a format that is
  // not read.
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid without its descriptor.
  close(fd);
  if (text == MAP_FAILED) return;
  xkb_keymap* keymap =
      xkb_keymap_new_from_string(wls.xkb, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                 XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  // A keymap that does not compile leaves the previous one and its state in use.
  if (!keymap) return;
  xkb_state* state = xkb_state_new(keymap);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
  // The old pair goes only now that both new objects exist, so keymap and keyState are replaced
  // together and Key sees them match.
  if (wls.keyState) xkb_state_unref(wls.keyState);
  if (wls.keymap) xkb_keymap_unref(wls.keymap);
  wls.keymap = keymap;
  wls.keyState = state;
}

// Queues a modifier only when its state changes, so a repeated press or the releases from
// KeyboardLeave add no event for one already in that state. Slot 0 is Control, slot 1 Shift.
void TellModifier(size_t which, UINT vk, bool down) {
  if (wls.modifiersDown[which] == down) return;
  wls.modifiersDown[which] = down;
  WaylandQueue(BackendEvent{down ? Kind::KeyDown : Kind::KeyUp, 0, 0, vk});
}

// The keys already held at this moment come in the array, which is passed over: they are not told
// as presses.
void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}

// Keys held when the focus went are let go, so none stays down for the program.
void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {
  // Zero means that no key is repeating; without this the held key would stay marked for repeat
  // after the focus is gone.
  wls.repeatKey = 0;
  TellModifier(0, VK_CONTROL, false);
  TellModifier(1, VK_SHIFT, false);
}

void Key(void*, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t pressed) {
  if (!wls.keyState) return;
  // The compositor sends evdev codes and xkb counts from 8 higher: KEY_A, 30, is looked up as 38.
  const UINT vk = WaylandVirtualKey(xkb_state_key_get_one_sym(wls.keyState, key + 8));
  const bool down = pressed == WL_KEYBOARD_KEY_STATE_PRESSED;
  if (down) wls.inputSerial = serial;
  // Comes before the test of vk, so that letting go ends the repeat even if the key's symbol has
  // since changed to one without a virtual key. It compares key codes for the same reason.
  if (!down && wls.repeatKey == key) wls.repeatKey = 0;
  if (!vk) return;
  // Modifiers leave here, before the repeat is set up, and so never replace the key that is
  // repeating.
  if (vk == VK_CONTROL || vk == VK_SHIFT) {
    TellModifier(vk == VK_CONTROL ? 0 : 1, vk, down);
    return;
  }
  WaylandQueue(BackendEvent{down ? Kind::KeyDown : Kind::KeyUp, 0, 0, vk});
  // The latest repeating key takes over from the one before. A key the keymap marks as not
  // repeating leaves an earlier repeat running.
  if (down && wls.repeatRate > 0 && xkb_keymap_key_repeats(wls.keymap, key + 8) != 0) {
    wls.repeatKey = key;
    wls.repeatVk = vk;
    // The first repeat waits for the delay: pressed at 1000 with a delay of 600, it is due at
    // 1600.
    wls.repeatDue = DesktopNow() + static_cast<uint32_t>(wls.repeatDelay);
  }
}

void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
               uint32_t group) {
  // Key does not track modifiers in the xkb state itself; these masks from the compositor are what
  // make its lookup give shifted symbols. The group goes in as the locked layout, the last
  // argument.
  if (wls.keyState) xkb_state_update_mask(wls.keyState, depressed, latched, locked, 0, 0, group);
}

void RepeatInfo(void*, wl_keyboard*, int32_t rate, int32_t delay) {
  wls.repeatRate = rate;
  wls.repeatDelay = delay;
  if (rate <= 0) wls.repeatKey = 0;  // no repeat from now on
}

}  // namespace

const wl_keyboard_listener kWaylandKeyboard = {.keymap = Keymap,
                                               .enter = KeyboardEnter,
                                               .leave = KeyboardLeave,
                                               .key = Key,
                                               .modifiers = Modifiers,
                                               .repeat_info = RepeatInfo};

namespace {

// Pointer.
void PointerEnter(void*, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                  wl_fixed_t y) {
  // The position must be stored before WaylandPointerEntered, which finds the frame area from
  // pointerX and pointerY and sets the cursor with this serial.
  wls.pointerInside = surface == wls.surface;
  wls.pointerX = ToDevice(x);
  wls.pointerY = ToDevice(y);
  if (wls.pointerInside) WaylandPointerEntered(serial);
}
void PointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {
  wls.pointerInside = false;
  WaylandPointerLeft();
}
void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  wls.pointerX = ToDevice(x);
  wls.pointerY = ToDevice(y);
  if (wls.pointerInside) WaylandPointerMoved();
}
void Button(void*, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button, uint32_t state) {
  if (!wls.pointerInside) return;
  const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
  // The frame is asked first. It also takes the release of a left press it took, so a press on the
  // title let go over the picture does not reach the program as a lone MouseUp.
  if (WaylandFrameButton(serial, time, button, down) || button != BTN_LEFT) return;
  if (down) wls.inputSerial = serial;
  PointerStylus(down ? Kind::MouseDown : Kind::MouseUp, wls.pointerX, wls.pointerY);
}
// Scrolling is not used, but the bound version can send these events, so each still needs a
// handler.
void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, uint32_t) {}
void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
}  // namespace

const wl_pointer_listener kWaylandPointer = {.enter = PointerEnter,
                                             .leave = PointerLeave,
                                             .motion = Motion,
                                             .button = Button,
                                             .axis = Axis,
                                             .frame = PointerFrame,
                                             .axis_source = AxisSource,
                                             .axis_stop = AxisStop,
                                             .axis_discrete = AxisDiscrete,
                                             .axis_value120 = nullptr};  // version 8

namespace {

// Touch: the first finger down is the stylus until it is lifted, by the
// rule every backend shares (platform/touch.h).
void TouchDown(void*, wl_touch*, uint32_t serial, uint32_t, wl_surface* surface, int32_t id,
               wl_fixed_t x, wl_fixed_t y) {
  // While one finger is the stylus, others are turned away before they can overwrite its stored
  // position or the input serial.
  if (surface != wls.surface || wls.stylus.down) return;
  wls.touchX = ToDevice(x);
  wls.touchY = ToDevice(y);
  wls.inputSerial = serial;
  ScreenPoint p{};
  const bool onPicture = PointOnPicture(BufferLayout(), wls.touchX, wls.touchY, &p);
  if (FingerDown(wls.stylus, id, onPicture) == StylusStep::Press)
    WaylandQueue(BackendEvent{Kind::MouseDown, p.x, p.y, 0});
}
void TouchUp(void*, wl_touch*, uint32_t, uint32_t, int32_t id) {
  if (FingerUp(wls.stylus, id) != StylusStep::Release) return;
  // An up event carries no position, so the last one stored serves. Taking the nearest point on
  // the picture gives a finger lifted beside it a MouseUp as well.
  const ScreenPoint p = NearestOnPicture(BufferLayout(), wls.touchX, wls.touchY);
  WaylandQueue(BackendEvent{Kind::MouseUp, p.x, p.y, 0});
}
void TouchMotion(void*, wl_touch*, uint32_t, int32_t id, wl_fixed_t x, wl_fixed_t y) {
  // Only the stylus finger moves the stored point. Nothing is queued here; TouchUp reads it later.
  if (!wls.stylus.down || wls.stylus.finger != id) return;
  wls.touchX = ToDevice(x);
  wls.touchY = ToDevice(y);
}
void TouchFrame(void*, wl_touch*) {}
// The compositor took the fingers for a gesture of its own: no tap.
void TouchCancel(void*, wl_touch*) { wls.stylus = {}; }
void TouchShape(void*, wl_touch*, int32_t, wl_fixed_t, wl_fixed_t) {}
void TouchOrientation(void*, wl_touch*, int32_t, wl_fixed_t) {}
}  // namespace

const wl_touch_listener kWaylandTouch = {.down = TouchDown,
                                         .up = TouchUp,
                                         .motion = TouchMotion,
                                         .frame = TouchFrame,
                                         .cancel = TouchCancel,
                                         .shape = TouchShape,
                                         .orientation = TouchOrientation};

namespace {

// Clearing the caller's pointer lets Capabilities create the device anew when it returns, and
// makes a second Drop do nothing.
template <typename T>
void Drop(T*& device, void (*release)(T*)) {
  if (device) release(device);
  device = nullptr;
}

// The seat sends its whole set of capabilities again at each change, so each device is compared
// with what is already held. Going from keyboard and pointer to pointer alone releases the
// keyboard and leaves the pointer and its listener as they are.
void Capabilities(void*, wl_seat* seat, uint32_t caps) {
  const bool keys = caps & WL_SEAT_CAPABILITY_KEYBOARD;
  const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
  const bool touch = caps & WL_SEAT_CAPABILITY_TOUCH;
  if (keys && !wls.keyboard) {
    wls.keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(wls.keyboard, &kWaylandKeyboard, nullptr);
  } else if (!keys) {
    Drop(wls.keyboard, wl_keyboard_release);
  }
  if (pointer && !wls.pointer) {
    wls.pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(wls.pointer, &kWaylandPointer, nullptr);
  } else if (!pointer) {
    Drop(wls.pointer, wl_pointer_release);
  }
  if (touch && !wls.touch) {
    wls.touch = wl_seat_get_touch(seat);
    wl_touch_add_listener(wls.touch, &kWaylandTouch, nullptr);
  } else if (!touch) {
    Drop(wls.touch, wl_touch_release);
  }
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {.capabilities = Capabilities, .name = SeatName};

}  // namespace

void WaylandBindSeat(uint32_t name, uint32_t version) {
  if (version < 3) return;  // the release requests
  wls.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // Without an xkb context no seat is bound at all, so pointer and touch are absent too.
  if (!wls.xkb) return;
  // Takes the lower of the two versions: an offer of 7 is bound as 5, an offer of 4 as 4.
  wls.seat = static_cast<wl_seat*>(
      wl_registry_bind(wls.registry, name, &wl_seat_interface, std::min(version, kSeatVersion)));
  wl_seat_add_listener(wls.seat, &kSeatListener, nullptr);
}

void WaylandSeatGone() {
  WaylandFreeCursors();
  Drop(wls.keyboard, wl_keyboard_release);
  Drop(wls.pointer, wl_pointer_release);
  Drop(wls.touch, wl_touch_release);
  if (wls.seat) wl_seat_release(wls.seat);
  // These may be null even with a seat, when no keymap arrived or none compiled.
  if (wls.keyState) xkb_state_unref(wls.keyState);
  if (wls.keymap) xkb_keymap_unref(wls.keymap);
  if (wls.xkb) xkb_context_unref(wls.xkb);
}
