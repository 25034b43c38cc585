// Window manager, message queue, focus and timers.
#pragma once
#include "platform/wintypes.h"

// What WM_CREATE carries in its lParam.
struct CREATESTRUCTW {
  void* lpCreateParams;  // the creation data given to CreateWindowExW
  HINSTANCE hInstance;
  HMENU hMenu;  // a child's identifier
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  DWORD style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// Extended style of windows that never become the active window nor take
// the focus: menu-bar strips and popup menus.
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

ATOM RegisterClassW(const WNDCLASSW* windowClass);  // 0 when the name is taken
// Sends WM_CREATE inside the call; returns null when the procedure answers -1.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* createParam);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);  // sends WM_PAINT at once when something is invalid
BOOL IsWindow(HWND window);
BOOL DestroyWindow(HWND window);  // sends WM_DESTROY
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsWindowVisible(HWND window);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
// A top-level window of this program, else one another copy in the user's
// session holds the class and title for. With both given and nothing found,
// the pair is claimed for this copy on the spot: of copies that look at
// once, only one is answered null. A window that another copy holds is
// raised through SetForegroundWindow.
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
BOOL SetForegroundWindow(HWND window);
HWND GetActiveWindow();
HWND SetFocus(HWND window);
HWND GetFocus();
// The state of a key as of the last key message taken from the queue:
// negative while it is down.
SHORT GetKeyState(int virtualKey);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetWindowTextW(HWND window, LPWSTR text, int maxCount);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // null rect: the client area
BOOL ValidateRect(HWND window, const RECT* rect);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);  // DC clipped to the invalid rectangle
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// A timer id set again restarts it; WM_TIMER is made only when the queue is empty.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT id);
