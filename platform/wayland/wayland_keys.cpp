// The keys the program takes, by the key symbol the keyboard's layout
// gives: the same keys as on X11.
#include <xkbcommon/xkbcommon.h>

#include <array>

#include "platform/wayland/wayland_internal.h"

namespace {

struct KeyEntry {
  xkb_keysym_t sym;
  UINT vk;
};
// clang-format off
constexpr std::array<KeyEntry, 18> kKeys{{
    {XKB_KEY_Left, VK_LEFT},          {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Up, VK_UP},              {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Return, VK_RETURN},      {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},      {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Tab, VK_TAB},            {XKB_KEY_ISO_Left_Tab, VK_TAB},  // Shift+Tab
    {XKB_KEY_F1, VK_F1},              {XKB_KEY_F2, VK_F2},
    {XKB_KEY_F10, VK_F10},            {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_Control_L, VK_CONTROL},  {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Shift_L, VK_SHIFT},      {XKB_KEY_Shift_R, VK_SHIFT},
}};
// clang-format on

}  // namespace

// Letters are their upper-case codes, whatever the layout types.
UINT WaylandVirtualKey(uint32_t keysym) {
  const xkb_keysym_t upper = xkb_keysym_to_upper(keysym);
  if (upper >= XKB_KEY_A && upper <= XKB_KEY_Z) return static_cast<UINT>('A' + (upper - XKB_KEY_A));
  for (const KeyEntry& k : kKeys)
    if (k.sym == keysym) return k.vk;
  return 0;
}
