// The window and class tables, and the geometry read from them: z-order,
// screen positions, the window under a point, where a window draws.
#include <algorithm>
#include <array>

#include "platform/wide_ascii.h"
#include "platform/wm/wm_state.h"

namespace {

// Non-activating windows stay above the others; within a band, the last raised is on top.
bool Below(HWND a, HWND b) {
  // When the flags differ, raise is not consulted: a is below exactly when b is the non-activating
  // one. An ordinary window with raise 9 still sorts below a menu bar with raise 2.
  if (a->noActivate != b->noActivate) return b->noActivate;
  return a->raise < b->raise;
}

}  // namespace

std::span<WindowObject, kMaxWindows> WindowTable() { return wm.windows; }

const WindowClass* FindWindowClass(LPCWSTR name) {
  if (!name) return nullptr;
  // An atom travels in the pointer itself, so this test has to come before any comparison that
  // would read the value as text.
  if (IS_INTRESOURCE(name)) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (const WindowClass& c : wm.classes)
      if (c.inUse && c.atom == atom) return &c;
    return nullptr;
  }
  for (const WindowClass& c : wm.classes)
    if (c.inUse && EqualsIgnoringCase(c.name, name)) return &c;
  return nullptr;
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  // The lookup ignores case, so a name that differs from a registered one only in case is refused
  // as a duplicate.
  if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
      IS_INTRESOURCE(windowClass->lpszClassName) || FindWindowClass(windowClass->lpszClassName))
    return 0;
  const std::u16string_view name(windowClass->lpszClassName);
  for (size_t i = 0; i < wm.classes.size(); ++i) {
    WindowClass& c = wm.classes[i];
    if (c.inUse) continue;
    // The 64-unit array must also hold the NUL, so 63 units is the longest name taken. The copy
    // below adds no NUL of its own; it relies on the record having just been zeroed.
    if (name.size() >= std::size(c.name)) return 0;
    c = WindowClass{};
    std::copy(name.begin(), name.end(), c.name);
    c.inUse = true;
    // The atom follows from the slot: slot 5 gives 0xC005. It can therefore not be 0, which
    // callers get on failure.
    c.atom = static_cast<ATOM>(0xC000 + i);
    c.fields = *windowClass;
    // Points the kept fields at the record's own copy, so the class does not depend on how long
    // the caller's string lasts.
    c.fields.lpszClassName = c.name;
    return c.atom;
  }
  return 0;
}

RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r = IntersectRects(a, b);
  return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

bool Contains(const RECT& r, POINT p) {
  // Right and bottom edges lie outside: a rectangle from 0 to 240 holds x = 239 but not 240, so
  // two windows side by side never both claim a point.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT ClientRectOf(const WindowObject& w) {
  return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

WindowObject* WindowRecord(HWND window) {
  const auto* first = wm.windows.data();
  // The range is checked first, so a null or foreign pointer is rejected before inUse is read
  // through it.
  if (window < first || window >= first + wm.windows.size() || !window->inUse) return nullptr;
  return window;
}

// The climb has no null test for the parent: it relies on every window with WS_CHILD having one.
HWND TopLevelOf(HWND window) {
  if (!WindowRecord(window)) return nullptr;
  while (window->style & WS_CHILD) window = window->parent;
  return window;
}

HWND MainTopLevel() {
  HWND main = nullptr;
  for (WindowObject& w : wm.windows) {
    if (!w.inUse || (w.style & WS_CHILD) || w.noActivate || w.owner || w.destroying) continue;
    // The oldest is found by serial, not by slot order, because slots are reused and a newer
    // window may sit earlier in the table.
    if (!main || w.serial < main->serial) main = &w;
  }
  return main;
}

POINT ScreenOrigin(HWND window) {
  POINT p{0, 0};
  // Sums the offsets up to the top-level window: a child at (10, 20) in a window at (0, 26) gives
  // (10, 46). A handle without a record gives (0, 0).
  for (HWND w = WindowRecord(window); w; w = (w->style & WS_CHILD) ? w->parent : nullptr) {
    p.x += w->rect.left;
    p.y += w->rect.top;
  }
  return p;
}

RECT ScreenRect(HWND window) {
  const WindowObject* w = WindowRecord(window);
  if (!w) return {0, 0, 0, 0};
  const POINT o = ScreenOrigin(window);
  return OffsetRectClamped(ClientRectOf(*w), o.x, o.y);
}

bool IsShowing(HWND window) {
  for (HWND w = WindowRecord(window); w; w = (w->style & WS_CHILD) ? w->parent : nullptr)
    if (!w->visible) return false;
  return window != nullptr;
}

int TopLevelsInZOrder(std::span<HWND, kMaxWindows> out) {
  int count = 0;
  // The span has as many entries as the table has slots, so the count cannot run past its end.
  for (WindowObject& w : wm.windows)
    if (w.inUse && !(w.style & WS_CHILD)) out[count++] = &w;
  std::sort(out.begin(), out.begin() + count, Below);
  return count;
}

HWND WindowFromScreenPoint(POINT screen) {
  std::array<HWND, kMaxWindows> order{};
  HWND top = nullptr;
  for (int i = TopLevelsInZOrder(order) - 1; i >= 0 && !top; --i)
    if (order[i]->visible && Contains(order[i]->rect, screen)) top = order[i];
  // A disabled top-level window still ends the search: the tap is swallowed, not passed to a
  // window beneath it.
  if (!top || !top->enabled) return nullptr;
  // Later children lie over earlier ones, so the newest child that holds the point wins.
  HWND target = top;
  // Each pass goes one level down, with the point converted to the new target's client area.
  // Hidden or disabled children are passed over, so the tap reaches a sibling under them or stays
  // with the parent.
  for (bool descended = true; descended;) {
    descended = false;
    const POINT origin = ScreenOrigin(target);
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    HWND best = nullptr;
    for (WindowObject& w : wm.windows) {
      if (!w.inUse || !(w.style & WS_CHILD) || w.parent != target || !w.visible || !w.enabled)
        continue;
      if (Contains(w.rect, local) && (!best || w.serial > best->serial)) best = &w;
    }
    if (best) {
      target = best;
      descended = true;
    }
  }
  return target;
}

Surface* WindowSurface(HWND window) {
  HWND top = TopLevelOf(window);
  return top ? &top->surface : nullptr;
}

POINT SurfaceOrigin(HWND window) {
  const POINT screen = ScreenOrigin(window);
  const POINT top = ScreenOrigin(TopLevelOf(window));
  // The top-level window's screen position cancels out: (10, 46) less (0, 26) is (10, 20), and a
  // top-level window itself gets (0, 0).
  return {screen.x - top.x, screen.y - top.y};
}

RECT SurfaceClip(HWND window) {
  WindowObject* w = WindowRecord(window);
  if (!w) return {0, 0, 0, 0};
  const POINT o = SurfaceOrigin(window);
  RECT clip = OffsetRectClamped(ClientRectOf(*w), o.x, o.y);
  // Each ancestor, the top-level window included, can only shrink the clip: a child spanning x 200
  // to 300 in a 240-wide window keeps 200 to 240.
  for (HWND a = w; a->style & WS_CHILD; a = a->parent) {
    HWND parent = a->parent;
    const POINT po = SurfaceOrigin(parent);
    clip = Intersect(clip, OffsetRectClamped(ClientRectOf(*parent), po.x, po.y));
  }
  return clip;
}
