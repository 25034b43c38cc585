// The Pocket PC shell: menu bar, full-screen dialogs, controls and message boxes.
#pragma once
#include <span>
#include "platform/wintypes.h"

// A dialog template, kept as a C++ table among the resources (RT_DIALOG).
// Positions and sizes are in dialog units.
struct DialogControl {
  LPCWSTR className;  // u"STATIC", u"BUTTON", u"LISTBOX", u"msctls_updown32"
  LPCWSTR text;       // for SS_BITMAP, the name of the bitmap resource
  int id;
  int x, y, cx, cy;
  DWORD style;
};
struct DialogTemplate {
  DWORD style;
  int x, y, cx, cy;
  LPCWSTR fontFace;  // null for the platform's dialog font
  int fontPoints;
  std::span<const DialogControl> controls;
};

// A menu bar resource (RT_RCDATA): buttons labelled from the string table.
struct MenuBarButton {
  int command;
  UINT labelString;
  bool dropDown;  // opens popup subMenu of the bar's menu resource
  int subMenu;
};
struct MenuBarTemplate {
  int menuResource;  // 0 for none
  std::span<const MenuBarButton> buttons;
};

// A menu resource (RT_MENU): popups of items; a separator has MF_SEPARATOR.
struct MenuItemTemplate {
  LPCWSTR text;
  int command;
  UINT flags;
};
struct MenuPopupTemplate {
  LPCWSTR title;
  std::span<const MenuItemTemplate> items;
};
struct MenuTemplate {
  std::span<const MenuPopupTemplate> popups;
};

struct SHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;  // out: the menu bar window
  COLORREF clrBk;
};
struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};

// Notifications of controls to their dialog (WM_NOTIFY, lParam points here).
struct NMHDR {
  HWND hwndFrom;
  uintptr_t idFrom;
  int code;  // UDN_DELTAPOS ...
};
// An up-down control reports each step after it has moved its buddy list:
// iPos is the list's new selection, iDelta the step (-1 left, +1 right).
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr WORD BN_CLICKED = 0;
constexpr UINT MB_OK = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

BOOL SHCreateMenuBar(SHMENUBARINFO* info);
BOOL SHInitDialog(SHINITDLGINFO* info);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* info);
int CommandBar_Height(HWND commandBar);
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                                DLGPROC procedure, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Dialog units of a dialog to pixels. A dialog's controls stand under its
// 26-pixel title strip: a control at (x, y) units is at the mapped point
// moved down by 26 in the client area.
BOOL MapDialogRect(HWND dialog, RECT* rect);
