// Inside the window manager only: what its files share.
#pragma once
#include "platform/backend.h"
#include "platform/gdi/rect_math.h"
#include "platform/wm/window_manager.h"

struct WindowClass {
  bool inUse;
  ATOM atom;
  WNDCLASSW fields;  // lpszClassName points at `name`
  WCHAR name[64];
};

const WindowClass* FindWindowClass(LPCWSTR name);

// The window table, in slot order.
std::span<WindowObject, kMaxWindows> WindowTable();

// The overlap of a and b; all zero when they do not overlap.
RECT Intersect(const RECT& a, const RECT& b);
bool Contains(const RECT& r, POINT p);
RECT ClientRectOf(const WindowObject& w);
// The window's rectangle on the screen.
RECT ScreenRect(HWND window);
// Visible itself and all its ancestors.
bool IsShowing(HWND window);

// Focus and activation follow the windows: called after anything that can
// change which window is active.
void SyncFocus();
void ForgetFocus(HWND dying);
// The desktop window gained or lost the keyboard focus.
void DesktopFocusChanged(bool gained);

// Queue pieces that window destruction uses.
void DropPostedMessagesOf(HWND window);
void KillTimersOf(HWND window);
// Gives the backend the module's icon 1 (RT_ICON, an ICO file of one
// 32-bit image), when it has one and the backend shows icons.
void ShowProgramIcon(const Backend& backend);
// Opens the backend's screen if it is not open yet; false when the backend
// cannot, and then it is not asked again.
bool OpenScreen();
// What GetDC(nullptr) draws on, holding the screen as the windows show it.
Surface* ScreenForDrawing();
// The backend shows nothing of the screen (it has just opened, or its
// window lost its picture): the next present hands over all of it.
void ExposeScreen();

// Timers: the earliest due timer (true when one is due now, filling msg),
// and the milliseconds until the next one is due (-1: none).
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);
int MillisecondsToNextTimer();

// Paint: the first window that waits for WM_PAINT.
HWND NextWindowToPaint(HWND filter);

// Whether the message passes GetMessageW's window and range filter.
bool PassesFilter(const MSG& msg, HWND window, UINT filterMin, UINT filterMax);
void StampMessage(MSG* msg);  // time and pointer position

// The desktop window's title follows the main window's.
void TitleChanged(HWND window);

// Other copies, through the channel in use (platform/copy_channel.h);
// without one nothing is published and nothing found.
void PublishToCopies(LPCWSTR className, LPCWSTR title);
HWND FindInCopies(LPCWSTR className, LPCWSTR title);
bool RaiseInCopies(HWND window);
void WithdrawFromCopies();
// What DefWindowProcW does with WM_SETTEXT: keeps the text.
LRESULT StoreWindowText(HWND window, LPCWSTR text);

// The key state that GetKeyState answers from: a key message taken from
// the queue, and the desktop focus lost.
void NoteKeyMessage(const MSG& msg);
void ForgetKeys();

// Where a key goes: the focus, or the active window when the focus is
// elsewhere; null when nothing is active.
HWND KeyTarget();
