// A game pad that is no device: SDL's virtual joystick, laid out as a game
// controller (its buttons and axes in SDL's own order), so that SDL's
// mapping of it is the identity. Plugging it in does what the kernel does
// for a real pad first: a node ("js<n>") appears in the folder the program
// watches for pads, a private folder of the process in place of /dev/input
// (UsePrivatePadFolder, before the program starts its pads). The program
// then starts SDL's pads as for a real one, and SDL finds the virtual
// joystick. Its state is set from the test, and each change wakes the
// program's sleep, as the kernel's node would for a real pad. Header only:
// the program that uses it links SDL2.
#pragma once

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/desktop_pads.h"
#include "platform/desktop/desktop_wake.h"

// The process's own folder of pad nodes, made and named to the program on
// the first call, removed when the process ends.
inline void UsePrivatePadFolder() {
  struct Folder {
    std::string path;
    Folder() {
      std::string name = std::filesystem::temp_directory_path() / "pad-nodes.XXXXXX";
      if (mkdtemp(name.data())) path = name;
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static Folder folder;
  UsePadFolder(folder.path.c_str());
}

class VirtualPad {
 public:
  VirtualPad() { UsePrivatePadFolder(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { Detach(); }

  // Plugs the pad in: its node, then the joystick, for which the joystick
  // subsystem is started. Optional: called from the pad's own reading, on
  // the thread that pumps SDL.
  bool Attach(void (*update)(void*) = nullptr, void* userdata = nullptr) {
    static int plugs = 0;
    node = std::string(PadFolder()) + "/js" + std::to_string(plugs++);
    std::ofstream{node};
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    subsystem = true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Virtual test pad";
    desc.Update = update;
    desc.userdata = userdata;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return false;
    id = SDL_JoystickGetDeviceInstanceID(index);
    joystick = SDL_JoystickOpen(index);
    return joystick != nullptr;
  }

  // Pulls it out.
  void Detach() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; id >= 0 && i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    id = -1;
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    subsystem = false;
    if (!node.empty()) unlink(node.c_str());
    node.clear();
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    DesktopWake();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    DesktopWake();
  }

 private:
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  bool subsystem = false;
  std::string node;  // its node in the pad folder, while plugged in
};
