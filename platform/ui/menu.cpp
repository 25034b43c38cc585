// Menu records in a fixed table, and the graying of their items.
#include "platform/ui/menu.h"
#include <algorithm>
#include <array>
#include "platform/ui/look.h"
#include "platform/utf16.h"
#include "platform/window.h"

namespace {
// Holds the live menus in a fixed table whose slots are the HMENU handles themselves. NewMenu
// copies a popup template into a free slot, EnableMenuItem grays items in that copy, and FreeMenu
// clears the slot for reuse. When all slots are taken NewMenu returns null.
constexpr int kMaxMenus = 8;
std::array<MenuObject, kMaxMenus> menus{};
}  // namespace

HMENU NewMenu(const MenuPopupTemplate& popup) {
  for (MenuObject& menu : menus) {
    if (menu.inUse) continue;
    menu = MenuObject{};
    menu.inUse = true;
    for (const MenuItemTemplate& item : popup.items) {
      // Items beyond kMaxMenuItems are dropped.
      if (menu.itemCount == kMaxMenuItems) break;
      MenuItem& copy = menu.items[menu.itemCount++];
      std::u16string_view text = Slice(look::View(item.text), 0, kMaxMenuChars - 1);
      std::copy(text.begin(), text.end(), copy.text);
      copy.command = item.command;
      copy.flags = item.flags;
    }
    return &menu;
  }
  return nullptr;
}

void FreeMenu(HMENU menu) {
  if (IsLiveMenu(menu)) *menu = MenuObject{};
}

bool IsLiveMenu(HMENU menu) {
  // Only addresses are compared, so a null or foreign handle is never dereferenced.
  return std::any_of(menus.begin(), menus.end(),
                     [&](const MenuObject& m) { return &m == menu && m.inUse; });
}

// The state the item had before, or -1 when the menu has no such item.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  if (!IsLiveMenu(menu)) return static_cast<DWORD>(-1);
  MenuItem* target = nullptr;
  if (flags & MF_BYPOSITION) {
    // Positions count separators too, whereas the search by command skips them.
    if (item < static_cast<UINT>(menu->itemCount)) target = &menu->items[item];
  } else {
    for (int i = 0; i < menu->itemCount && !target; ++i)
      if (!IsSeparator(menu->items[i]) && menu->items[i].command == static_cast<int>(item))
        target = &menu->items[i];
  }
  if (!target) return static_cast<DWORD>(-1);
  const DWORD before = target->flags & MF_GRAYED;
  // Only the gray bit is taken from the caller's flags; a separator mark stays.
  target->flags = (target->flags & ~MF_GRAYED) | (flags & MF_GRAYED);
  if (menu->shownIn) InvalidateRect(menu->shownIn, nullptr, FALSE);
  return before;
}
