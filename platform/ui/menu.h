// Inside the layer only: menus. An HMENU points at one of these records,
// a copy of one popup of a menu resource whose items can be grayed.
#pragma once
#include <span>
#include "platform/shell_ui.h"
#include "platform/wintypes.h"

constexpr int kMaxMenuItems = 16;
constexpr int kMaxMenuChars = 32;  // with the terminating zero

struct MenuItem {
  WCHAR text[kMaxMenuChars];
  int command;
  UINT flags;  // MF_GRAYED, MF_SEPARATOR
};

struct MenuObject {
  bool inUse;
  int itemCount;
  MenuItem items[kMaxMenuItems];
  HWND shownIn;  // the popup window that shows the menu, while it is open
};

HMENU NewMenu(const MenuPopupTemplate& popup);
void FreeMenu(HMENU menu);
bool IsLiveMenu(HMENU menu);

inline bool IsSeparator(const MenuItem& item) { return (item.flags & MF_SEPARATOR) != 0; }
inline bool IsSelectable(const MenuItem& item) {
  return !(item.flags & (MF_SEPARATOR | MF_GRAYED));
}
