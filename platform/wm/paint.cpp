// Invalid areas, WM_PAINT, the paint and window device contexts, and the
// default processing of messages.
#include <algorithm>
#include <array>

#include "platform/gdi.h"
#include "platform/wm/wm_internal.h"

namespace {

// Parents before children, children in the order they were made.
HWND FirstToPaintIn(HWND window, HWND filter) {
  // A hidden window keeps its whole subtree from being painted.
  if (!window->visible) return nullptr;
  // A filter matches that window alone, but the search still descends through windows that fail
  // it, so a child can be the filter.
  if (!IsEmptyRect(window->invalid) && (!filter || filter == window)) return window;
  HWND found = nullptr;
  // The last serial visited serves as the cursor: each round takes the smallest serial above it,
  // so children 7, 4 and 9 come as 4, 7, 9 without a sorted list.
  unsigned after = 0;
  for (;;) {
    HWND next = nullptr;
    for (WindowObject& w : WindowTable())
      if (w.inUse && (w.style & WS_CHILD) && w.parent == window && w.serial > after &&
          (!next || w.serial < next->serial))
        next = &w;
    if (!next) return nullptr;
    if ((found = FirstToPaintIn(next, filter))) return found;
    after = next->serial;
  }
}

void InvalidateOne(WindowObject& w, const RECT* rect, bool erase) {
  const RECT client = ClientRectOf(w);
  const RECT area = rect ? Intersect(*rect, client) : client;
  if (IsEmptyRect(area)) return;
  w.invalid = UnionRects(w.invalid, area);
  // Once asked for, the erase stays due until BeginPaint or a full ValidateRect clears it, even if
  // later calls pass false.
  w.eraseNeeded = w.eraseNeeded || erase;
  // What covers the area is drawn again after the parent.
  for (WindowObject& c : WindowTable()) {
    if (!c.inUse || !(c.style & WS_CHILD) || c.parent != &w || !c.visible) continue;
    // From the parent's coordinates to the child's: area {0,0,40,40} over a child at {20,30,60,50}
    // meets in {20,30,40,40}, which becomes {0,0,20,10}.
    const RECT mine = OffsetRectClamped(Intersect(area, c.rect), -c.rect.left, -c.rect.top);
    if (!IsEmptyRect(mine)) InvalidateOne(c, &mine, erase);
  }
}

// The clip comes in client coordinates and is moved to the surface's before it is cut to what the
// window may draw on. The caller owns the DC and must end it through EndPaint or ReleaseDC.
HDC DrawingDC(HWND window, RECT clipInClient) {
  const POINT origin = SurfaceOrigin(window);
  const RECT clip =
      Intersect(OffsetRectClamped(clipInClient, origin.x, origin.y), SurfaceClip(window));
  return CreateSurfaceDC(WindowSurface(window), clip, origin);
}

// A brush handle, not one of the system colour numbers some programs give.
bool IsBrushHandle(HBRUSH brush) { return reinterpret_cast<uintptr_t>(brush) >= 0x10000; }

}  // namespace

HWND NextWindowToPaint(HWND filter) {
  std::array<HWND, kMaxWindows> order{};
  const int count = TopLevelsInZOrder(order);
  for (int i = 0; i < count; ++i)
    if (HWND found = FirstToPaintIn(order[i], filter)) return found;
  return nullptr;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // With no window given, the rectangle is read in each top-level window's own client
    // coordinates.
    for (WindowObject& w : WindowTable())
      if (w.inUse && !(w.style & WS_CHILD)) InvalidateOne(w, rect, erase != FALSE);
    return TRUE;
  }
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  InvalidateOne(*w, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  // The invalid area is one rectangle: only a cut that leaves a rectangle shrinks it.
  if (!rect || (rect->left <= w->invalid.left && rect->right >= w->invalid.right &&
                rect->top <= w->invalid.top && rect->bottom >= w->invalid.bottom)) {
    // Reached only when the whole invalid area is covered: with {0,0,100,100} invalid, validating
    // {0,0,100,50} changes nothing and still returns TRUE.
    w->invalid = {0, 0, 0, 0};
    w->eraseNeeded = false;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowObject* w = WindowRecord(window);
  if (!w) return FALSE;
  // Sent straight to the procedure, not through the queue, and for this window only; its children
  // wait for their own turn.
  if (IsShowing(w) && !IsEmptyRect(w->invalid)) SendMessageW(w, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  WindowObject* w = WindowRecord(window);
  if (!w || !paint) return nullptr;
  const bool erase = w->eraseNeeded;
  paint->rcPaint = w->invalid;
  // Emptied before WM_ERASEBKGND is sent, so whatever a handler invalidates from here on is kept
  // for the next paint.
  w->invalid = {0, 0, 0, 0};
  w->eraseNeeded = false;
  paint->hdc = DrawingDC(w, paint->rcPaint);
  paint->fErase = FALSE;
  // fErase ends up TRUE only when an erase was due and the handler returned 0, which leaves the
  // background to the caller.
  if (erase && paint->hdc)
    paint->fErase =
        SendMessageW(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  // Only the DC is given back here; BeginPaint has already validated the window.
  if (paint && paint->hdc) DeleteSurfaceDC(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  if (!window)
    return CreateSurfaceDC(ScreenForDrawing(), {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
  WindowObject* w = WindowRecord(window);
  return w ? DrawingDC(w, ClientRectOf(*w)) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  DeleteSurfaceDC(dc);
  return 1;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = WindowRecord(window);
  if (!w) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ERASEBKGND: {
      const HBRUSH brush = w->windowClass ? w->windowClass->fields.hbrBackground : nullptr;
      if (!brush || !IsBrushHandle(brush)) return 0;
      const RECT client = ClientRectOf(*w);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // Even with nothing to draw, this pair must run: BeginPaint empties the invalid area,
      // without which NextWindowToPaint would find the same window again.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETTEXT:
      return StoreWindowText(window, reinterpret_cast<LPCWSTR>(lParam));
    case WM_HELP: {
      // Help asked of a control or a dialog is help asked of what it belongs to.
      HWND up = GetParent(window);
      return up ? SendMessageW(up, message, wParam, lParam) : 0;
    }
    default:
      return 0;
  }
}
