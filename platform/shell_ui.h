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
