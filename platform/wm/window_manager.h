// Inside the layer only: the window manager's records and the pieces that
// the dialogs, menus and backends build on.
//
// Windows live in one static table; a handle is a pointer into it. A
// top-level window (no WS_CHILD) has its own surface and its rectangle on
// the logical screen; a child window draws into its top-level window's
// surface, clipped to its rectangle (in its parent's client area) and to
// those of its ancestors. The client area is the whole window: there is no
// non-client frame.
//
// Z-order: top-level windows in the order they were created or last raised,
// with the non-activating ones (WS_EX_NOACTIVATE: menu-bar strips, popup
// menus) always above the others. The active window is the topmost visible,
// enabled top-level window that activates; the focus always lies in it.
#pragma once
#include <cstdint>
#include <span>

#include "platform/pixel_memory.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/wintypes.h"

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 294;
constexpr RECT kWorkArea{0, 0, 240, 268};  // the screen less the menu-bar strip
constexpr int kMaxWindows = 160;
constexpr int kMaxTitle = 128;  // characters kept of a window's text, with its NUL

struct WindowClass;

struct WindowObject {
  bool inUse;
  unsigned serial;  // creation order: children and the main window are found by it
  unsigned raise;   // raise order among top-level windows
  const WindowClass* windowClass;
  WNDPROC procedure;
  DWORD style;
  DWORD exStyle;
  HWND parent;  // WS_CHILD: the window it lies in
  HWND owner;   // top-level: the window it belongs to (a dialog's owner)
  HMENU menu;   // a child's identifier
  RECT rect;    // child: in the parent's client area; top-level: on the screen
  bool visible;
  bool enabled;
  bool noActivate;  // never active, never the focus
  bool destroying;  // WM_DESTROY has been sent
  RECT invalid;     // client coordinates; empty when right <= left
  bool eraseNeeded;
  LPARAM userData;  // free for the window's procedure or its layer
  WCHAR title[kMaxTitle];
  Surface surface;     // top-level windows only
  PixelMemory pixels;  // the surface's memory
};

// The record behind a handle, null unless it is a live window of ours.
WindowObject* WindowRecord(HWND window);
HWND TopLevelOf(HWND window);
// The first top-level window of the program that activates and is not owned.
HWND MainTopLevel();
// Where the window's client point (0, 0) lies on the screen.
POINT ScreenOrigin(HWND window);
// Top-level windows from the bottom of the z-order to the top; returns the count.
int TopLevelsInZOrder(std::span<HWND, kMaxWindows> out);
// Moves a top-level window to the top of its band and makes the active
// window and the focus follow.
void RaiseTopLevel(HWND window);

// The window that a tap at a screen point goes to: the topmost visible
// top-level window that holds it, then its deepest visible, enabled child.
// Null when no window is there or that top-level window is disabled.
HWND WindowFromScreenPoint(POINT screen);

// Drawing onto a window: the surface of its top-level window, where its
// client point (0, 0) lies on it, and the part of it the window may draw on
// (its rectangle cut by its ancestors'), in surface coordinates.
Surface* WindowSurface(HWND window);
POINT SurfaceOrigin(HWND window);
RECT SurfaceClip(HWND window);

// Presents what changed on the logical screen since the last present.
void PresentScreen();
// Marks a screen rectangle to compose again at the next present.
void DamageScreen(RECT screen);

// Destroys every window (each gets WM_DESTROY), clears the queue, the
// quit flag, the timers and the focus; registered classes stay. For the
// start of a headless run.
void ResetWindowManager();

// The bytes the windows' surfaces hold now, for tests and measurements.
size_t WindowPixelBytes();

// The name of a message for traces ("WM_PAINT"), or null when it has none.
const char* MessageName(UINT message);
