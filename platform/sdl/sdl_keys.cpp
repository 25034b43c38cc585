// The SDL2 backend's key table: the keys the program takes, as their
// key codes.
#include <SDL.h>

#include <array>

#include "platform/sdl/sdl_backend.h"
#include "platform/windows.h"

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  UINT vk;
};
constexpr std::array<KeyEntry, 17> kKeys{{
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_TAB, VK_TAB},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F10, VK_F10},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
}};

}  // namespace

// Letters are their upper-case codes, whatever the keyboard's layout
// types: SDL names a letter key by what it types.
UINT SdlVirtualKey(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  for (const KeyEntry& k : kKeys)
    if (k.sdl == key) return k.vk;
  return 0;
}
