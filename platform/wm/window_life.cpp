// The life of a window: creation, showing, moving, enabling, its text and
// relations, raising and destruction.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/wm/wm_state.h"

namespace {

constexpr LONG kMaxSurfaceSide = 4096;

WindowObject* FreeSlot() {
  auto table = WindowTable();
  for (size_t n = 0; n < table.size(); ++n) {
    WindowObject& w = table[(wm.nextSlot + n) % table.size()];
    if (!w.inUse) {
      wm.nextSlot = (wm.nextSlot + n + 1) % table.size();
      return &w;
    }
  }
  return nullptr;
}

// Gives a top-level window a white surface of its size; the content is
// lost. Without memory for it the window has no surface and shows nothing.
void SizeSurface(WindowObject& w) {
  const int width = std::clamp(w.rect.right - w.rect.left, LONG{0}, kMaxSurfaceSide);
  const int height = std::clamp(w.rect.bottom - w.rect.top, LONG{0}, kMaxSurfaceSide);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (count == 0 || !w.pixels.Hold(count)) {
    // No room: an empty surface, so that drawing on the window clips to nothing.
    w.pixels.Release();
    w.surface = count == 0 ? Surface{width, height, width, nullptr, {}} : Surface{};
    return;
  }
  std::fill_n(w.pixels.Data(), count, uint32_t{0x00FFFFFF});
  w.surface = Surface{width, height, width, w.pixels.Data(), {}};
}

void CopyTitle(WindowObject& w, LPCWSTR text) {
  size_t n = 0;
  if (text && !IS_INTRESOURCE(text))
    for (; n + 1 < std::size(w.title) && text[n]; ++n) w.title[n] = text[n];
  w.title[n] = 0;
}

// Parts of the screen that a window covered or uncovered.
void DamageWindowArea(HWND window) {
  if (IsShowing(TopLevelOf(window))) DamageScreen(ScreenRect(window));
}

// What the parent shows under a child that moved or hid must be painted again.
void InvalidateUnder(HWND window) {
  if (window->style & WS_CHILD) InvalidateRect(window->parent, &window->rect, TRUE);
}

// A dialog or message box that goes away uncovers the windows under it,
// which paint that part again from what they hold now, as on the device,
// where all windows share one screen. Menu strips and popups uncover
// nothing that changed meanwhile.
void InvalidateUncovered(const WindowObject& gone, const RECT& screen) {
  if ((gone.style & WS_CHILD) || gone.noActivate) return;
  for (WindowObject& other : WindowTable()) {
    if (!other.inUse || &other == &gone || (other.style & WS_CHILD) || other.noActivate ||
        !IsShowing(&other))
      continue;
    const RECT part = Intersect(screen, ScreenRect(&other));
    if (IsEmptyRect(part)) continue;
    const POINT origin = ScreenOrigin(&other);
    const RECT local = OffsetRectClamped(part, -origin.x, -origin.y);
    InvalidateRect(&other, &local, TRUE);
  }
}

void FreeRecord(WindowObject& w) {
  w.inUse = false;
  // Slots are taken in turn round the table: pixels kept here would stay
  // held until the slot's next use, a dialog's worth in every slot.
  w.pixels.Release();
  w.surface = Surface{};
  w.windowClass = nullptr;
  w.procedure = nullptr;
}

bool SameText(LPCWSTR wanted, LPCWSTR have) {
  return !wanted || std::u16string_view(wanted) == std::u16string_view(have);
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* createParam) {
  const WindowClass* windowClass = FindWindowClass(className);
  if (!windowClass) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !WindowRecord(parent)) return nullptr;
  if (parent && !WindowRecord(parent)) return nullptr;
  WindowObject* w = FreeSlot();
  if (!w) return nullptr;
  w->inUse = true;
  w->serial = ++wm.serials;
  w->raise = ++wm.raises;
  w->windowClass = windowClass;
  w->procedure = windowClass->fields.lpfnWndProc;
  w->style = style;
  w->exStyle = exStyle;
  w->parent = child ? parent : nullptr;
  w->owner = child ? nullptr : TopLevelOf(parent);
  w->menu = menu;
  w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w->visible = (style & WS_VISIBLE) != 0;
  w->enabled = (style & WS_DISABLED) == 0;
  w->noActivate = !child && (exStyle & WS_EX_NOACTIVATE);
  w->destroying = false;
  w->invalid = ClientRectOf(*w);
  w->eraseNeeded = true;
  w->userData = 0;
  CopyTitle(*w, title);
  // The desktop window maps while the program makes its first paint. A
  // window nobody could see is not made, and a copy that shows none holds
  // no single-copy name: the next start must not take it for a running one.
  if (!child && !OpenScreen()) {
    FreeRecord(*w);
    WithdrawFromCopies();
    return nullptr;
  }
  if (!child) SizeSurface(*w);

  CREATESTRUCTW create{createParam, instance, menu,  parent, height,    width,
                       y,           x,        style, title,  className, exStyle};
  if (SendMessageW(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    // The procedure never finished setting itself up, so it gets no WM_DESTROY.
    if (WindowRecord(w)) {
      KillTimersOf(w);
      DropPostedMessagesOf(w);
      ForgetFocus(w);
      FreeRecord(*w);
    }
    return nullptr;
  }
  if (!WindowRecord(w)) return nullptr;  // it destroyed itself
  if (!child && w->title[0]) {
    PublishToCopies(windowClass->name, w->title);
    if (w == MainTopLevel()) TitleChanged(w);
  }
  if (w->visible) {
    DamageWindowArea(w);
    SyncFocus();
  }
  return w;
}

BOOL IsWindow(HWND window) { return WindowRecord(window) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND window) {
  WindowObject* w = WindowRecord(window);
  if (!w || w->destroying) return FALSE;
  const bool child = (w->style & WS_CHILD) != 0;
  const RECT screen = ScreenRect(w);
  const bool showing = IsShowing(w);
  // Windows it owns go first, then it hears of its end, then its children do.
  for (WindowObject& other : WindowTable())
    if (other.inUse && other.owner == w) DestroyWindow(&other);
  w->destroying = true;
  KillTimersOf(w);
  SendMessageW(w, WM_DESTROY, 0, 0);
  for (WindowObject& other : WindowTable())
    if (other.inUse && (other.style & WS_CHILD) && other.parent == w) DestroyWindow(&other);
  DropPostedMessagesOf(w);
  ForgetFocus(w);
  if (child && showing && WindowRecord(w->parent)) InvalidateUnder(w);
  if (showing) InvalidateUncovered(*w, screen);
  FreeRecord(*w);
  if (showing) DamageScreen(screen);
  SyncFocus();
  return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  const bool was = w->visible;
  const bool show = showCommand != SW_HIDE;
  if (show == was) return was;
  if (!show) {
    DamageWindowArea(w);
    InvalidateUnder(w);
    if (IsShowing(w)) InvalidateUncovered(*w, ScreenRect(w));
  }
  w->visible = show;
  if (show) {
    InvalidateRect(w, nullptr, TRUE);
    DamageWindowArea(w);
  }
  SyncFocus();
  return was;
}

BOOL IsWindowVisible(HWND window) { return IsShowing(window) ? TRUE : FALSE; }

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  const RECT moved{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  const bool resized = moved.right - moved.left != w->rect.right - w->rect.left ||
                       moved.bottom - moved.top != w->rect.bottom - w->rect.top;
  DamageWindowArea(w);
  if (repaint) InvalidateUnder(w);
  w->rect = moved;
  if (resized && !(w->style & WS_CHILD)) SizeSurface(*w);
  DamageWindowArea(w);
  if (repaint || resized) InvalidateRect(w, nullptr, TRUE);
  if (resized)
    SendMessageW(w, WM_SIZE, 0,
                 MAKELPARAM(static_cast<WORD>(moved.right - moved.left),
                            static_cast<WORD>(moved.bottom - moved.top)));
  return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  if (w->enabled != (enable != FALSE)) {
    w->enabled = enable != FALSE;
    // While a modal window is up over the main one, the click that brings
    // the desktop window to the front only does that.
    if (w == MainTopLevel() && CurrentBackend().allowClickThrough)
      CurrentBackend().allowClickThrough(w->enabled);
    SendMessageW(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    SyncFocus();
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  const WindowObject* w = WindowRecord(window);
  return w && w->enabled ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  const WindowObject* w = WindowRecord(window);
  if (!w) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetWindow(HWND window, UINT relation) {
  if (!WindowRecord(window) || relation != GW_CHILD) return nullptr;
  HWND first = nullptr;
  for (WindowObject& w : WindowTable())
    if (w.inUse && (w.style & WS_CHILD) && w.parent == window &&
        (!first || w.serial < first->serial))
      first = &w;
  return first;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  const WindowClass* wanted = className ? FindWindowClass(className) : nullptr;
  if (!className || wanted) {
    HWND found = nullptr;
    for (WindowObject& w : WindowTable()) {
      if (!w.inUse || (w.style & WS_CHILD) || w.destroying) continue;
      if ((wanted && w.windowClass != wanted) || !SameText(title, w.title)) continue;
      if (!found || w.serial < found->serial) found = &w;
    }
    if (found) return found;
  }
  return className && title ? FindInCopies(className, title) : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  if (!WindowRecord(window)) return RaiseInCopies(window) ? TRUE : FALSE;
  RaiseTopLevel(TopLevelOf(window));
  return TRUE;
}

void RaiseTopLevel(HWND window) {
  WindowObject* w = WindowRecord(window);
  if (!w || (w->style & WS_CHILD)) return;
  w->raise = ++wm.raises;
  DamageWindowArea(w);
  SyncFocus();
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!WindowRecord(window)) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// What DefWindowProcW does with WM_SETTEXT.
LRESULT StoreWindowText(HWND window, LPCWSTR text) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  CopyTitle(*w, text);
  if (w == MainTopLevel()) TitleChanged(w);
  return TRUE;
}

int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
  const WindowObject* w = WindowRecord(window);
  if (!w || !text || maxCount <= 0) return 0;
  int n = 0;
  for (; n + 1 < maxCount && w->title[n]; ++n) text[n] = w->title[n];
  text[n] = 0;
  return n;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const WindowObject* w = WindowRecord(window);
  if (!w || !rect) return FALSE;
  *rect = ClientRectOf(*w);
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!WindowRecord(window) || !rect) return FALSE;
  *rect = ScreenRect(window);
  return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return FALSE;
  *static_cast<RECT*>(value) = kWorkArea;
  return TRUE;
}

size_t WindowPixelBytes() {
  size_t bytes = 0;
  for (const WindowObject& w : WindowTable()) bytes += w.pixels.Capacity() * sizeof(uint32_t);
  return bytes;
}

void ResetWindowManager() {
  std::array<HWND, kMaxWindows> order{};
  for (int n = TopLevelsInZOrder(order); n > 0; --n) DestroyWindow(order[n - 1]);
  for (WindowObject& w : WindowTable())
    if (w.inUse) FreeRecord(w);
  wm.run = {};
}
