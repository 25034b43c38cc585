// The web backend's input: the mouse's left button and the first finger of
// a touch as the stylus (platform/touch.h), the keys by their place on the
// keyboard as the desktop names them, the tab's focus, its size and
// whether it is shown. Keys and touches the program takes are kept from
// the browser (no scrolling, zooming or the browser's own F1).
#include <emscripten/html5.h>

#include <array>
#include <string_view>

#include "platform/web/web_internal.h"
#include "platform/windows.h"

namespace {

using K = BackendEvent::Kind;

struct CodeKey {
  std::string_view code;  // KeyboardEvent.code
  UINT key;
};
// clang-format off
constexpr std::array<CodeKey, 17> kCodeKeys{{
    {"ArrowLeft", VK_LEFT},   {"ArrowRight", VK_RIGHT}, {"ArrowUp", VK_UP},
    {"ArrowDown", VK_DOWN},   {"Enter", VK_RETURN},     {"NumpadEnter", VK_RETURN},
    {"Escape", VK_ESCAPE},    {"Space", VK_SPACE},      {"Tab", VK_TAB},
    {"F1", VK_F1},            {"F2", VK_F2},            {"F10", VK_F10},
    {"ContextMenu", VK_APPS}, {"ControlLeft", VK_CONTROL}, {"ControlRight", VK_CONTROL},
    {"ShiftLeft", VK_SHIFT},  {"ShiftRight", VK_SHIFT},
}};
// clang-format on

UINT VirtualKey(std::string_view code) {
  for (const CodeKey& k : kCodeKeys)
    if (k.code == code) return k.key;
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<UINT>(code[3]);
  return 0;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const UINT vk = VirtualKey(e->code);
  if (vk == 0 || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own
  WebQueue(BackendEvent{type == EMSCRIPTEN_EVENT_KEYDOWN ? K::KeyDown : K::KeyUp, 0, 0, vk});
  return EM_TRUE;
}

double Ratio() { return web_device_ratio(); }

// A point of the tab in CSS pixels, in device pixels.
int Device(long css) { return static_cast<int>(static_cast<double>(css) * Ratio()); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0) return EM_FALSE;
  ScreenPoint p{};
  const int x = Device(e->clientX);
  const int y = Device(e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (!PointOnPicture(web.layout, x, y, &p)) return EM_FALSE;  // beside the picture
    web.mouseDown = true;
    WebQueue(BackendEvent{K::MouseDown, p.x, p.y, 0});
    return EM_TRUE;
  }
  if (!web.mouseDown) return EM_FALSE;
  web.mouseDown = false;
  if (!PointOnPicture(web.layout, x, y, &p)) p = NearestOnPicture(web.layout, x, y);
  WebQueue(BackendEvent{K::MouseUp, p.x, p.y, 0});
  return EM_TRUE;
}

// Each finger that changed, by the touch rule; every touch is kept from
// the browser, so that it neither scrolls the page nor makes a mouse click.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int x = Device(t.clientX);
    const int y = Device(t.clientY);
    ScreenPoint p{};
    const bool onPicture = PointOnPicture(web.layout, x, y, &p);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (FingerDown(web.stylus, t.identifier, onPicture) == StylusStep::Press)
        WebQueue(BackendEvent{K::MouseDown, p.x, p.y, 0});
    } else if (FingerUp(web.stylus, t.identifier) == StylusStep::Release) {
      if (!onPicture) p = NearestOnPicture(web.layout, x, y);
      WebQueue(BackendEvent{K::MouseUp, p.x, p.y, 0});
    }
  }
  return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  WebQueue(BackendEvent{type == EMSCRIPTEN_EVENT_FOCUS ? K::FocusGained : K::FocusLost});
  return EM_FALSE;
}

// A new size (or a page zoom, which changes the device ratio): the picture
// is laid out again and shown whole.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  WebPlaceCanvas();
  WebQueue(BackendEvent{K::Expose});
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  web.hidden = e->hidden != 0;
  WebQueue(BackendEvent{web.hidden ? K::None : K::Expose});
  return EM_FALSE;
}

// A pad plugged in while nothing else wakes the wait: it is read from then on.
EM_BOOL OnPad(int, const EmscriptenGamepadEvent*, void*) {
  WebQueue(BackendEvent{K::None});
  return EM_FALSE;
}

}  // namespace

void WebStartInput() {
  const char* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(doc, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(doc, nullptr, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(doc, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(doc, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(doc, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(doc, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(doc, nullptr, EM_TRUE, OnTouch);
  emscripten_set_focus_callback(win, nullptr, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(win, nullptr, EM_TRUE, OnFocus);
  emscripten_set_resize_callback(win, nullptr, EM_TRUE, OnResize);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, OnPad);
  EmscriptenVisibilityChangeEvent shown{};
  if (emscripten_get_visibility_status(&shown) == EMSCRIPTEN_RESULT_SUCCESS)
    web.hidden = shown.hidden != 0;
}
