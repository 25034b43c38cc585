// Inside the layer only: a popup menu opened above the menu bar. It runs its
// own nested loop until an item is picked or the menu is dismissed.
#pragma once
#include "platform/ui/menu.h"
#include "platform/wintypes.h"

struct MenuLayout {
  RECT frame;                 // on the screen
  RECT items[kMaxMenuItems];  // in the popup's client area
};

constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 7;

// The menu's rectangle with its left edge at `left` (kept on the screen)
// and its bottom at `bottom`, the items stacked from the top.
MenuLayout LayoutMenu(HDC dc, const MenuObject& menu, int left, int bottom);
void DrawMenu(HDC dc, const MenuObject& menu, const MenuLayout& layout, int highlight);
int MenuItemAt(const MenuObject& menu, const MenuLayout& layout, POINT client);  // -1: none

// Shows the menu and returns the command of the item picked, or 0 when the
// menu was closed by Escape, the menu key again or a tap outside it. Opened
// by a key, its first item that can be chosen is lit, as desktop menus do.
enum class MenuOpening { ByStylus, ByKey };
int TrackMenu(HMENU menu, int left, int bottom, MenuOpening opening = MenuOpening::ByStylus);
