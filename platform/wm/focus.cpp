// The active window and the keyboard focus. The focus always lies in the
// active window; when the desktop window loses the keyboard focus, the
// window with the focus hears WM_KILLFOCUS, and WM_SETFOCUS when it is back.
#include <array>

#include "platform/wm/wm_state.h"

namespace {

WindowManagerState::Run::Focus& focus = wm.run.focus;

bool Activates(const WindowObject& w) {
  return w.inUse && !(w.style & WS_CHILD) && !w.noActivate && !w.destroying && w.visible &&
         w.enabled;
}

// Climbs parent links only, so a dialog is not within its owner. A null ancestor matches nothing,
// since the loop ends before it could compare null.
bool IsWithin(HWND window, HWND ancestor) {
  for (HWND w = WindowRecord(window); w; w = (w->style & WS_CHILD) ? w->parent : nullptr)
    if (w == ancestor) return true;
  return false;
}

void MoveFocus(HWND to) {
  HWND from = focus.window;
  if (from == to) return;
  // Stored before either message goes out, so a WM_KILLFOCUS handler that calls GetFocus already
  // sees the new window.
  focus.window = to;
  if (focus.desktopUnfocused) return;
  if (WindowRecord(from) && !from->destroying)
    SendMessageW(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
  // The WM_KILLFOCUS handler may have moved the focus again or destroyed this window, and then the
  // message would be stale.
  if (WindowRecord(to) && focus.window == to)
    SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
}

}  // namespace

HWND GetActiveWindow() {
  std::array<HWND, kMaxWindows> order{};
  // The order runs bottom to top, so the search starts at its end.
  for (int i = TopLevelsInZOrder(order) - 1; i >= 0; --i)
    if (Activates(*order[i])) return order[i];
  return nullptr;
}

void SyncFocus() {
  HWND active = GetActiveWindow();
  if (!active) {
    MoveFocus(nullptr);
  } else if (!IsWithin(focus.window, active)) {
    MoveFocus(active);
  }
}

HWND SetFocus(HWND window) {
  HWND previous = focus.window;
  if (!window) {
    MoveFocus(nullptr);
    return previous;
  }
  HWND top = TopLevelOf(window);
  if (!top || top->noActivate) return nullptr;
  MoveFocus(window);
  return previous;
}

HWND GetFocus() { return WindowRecord(focus.window) ? focus.window : nullptr; }

HWND KeyTarget() {
  HWND active = GetActiveWindow();
  return IsWithin(focus.window, active) ? focus.window : active;
}

void ForgetFocus(HWND dying) {
  // No message is sent. DestroyWindow calls this before it frees the record, and its later
  // SyncFocus picks the next window.
  if (IsWithin(focus.window, dying)) focus.window = nullptr;
}

void DesktopFocusChanged(bool gained) {
  // The flag is the inverse of gained, so equality means a change and a repeated report sends
  // nothing.
  if (gained != focus.desktopUnfocused) return;
  focus.desktopUnfocused = !gained;
  if (!gained) ForgetKeys();
  HWND target = KeyTarget();
  if (!target) return;
  SendMessageW(target, gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}
