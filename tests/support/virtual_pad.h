// A game pad that is no device: SDL's virtual joystick, laid out as a game
// controller (its buttons and axes in SDL's own order), so that SDL's
// mapping of it is the identity. Its state is set from the test; a test
// whose program sleeps in another thread wakes it after each change, as
// the kernel would for a real pad. Header only: the program that uses it
// links SDL2.
#pragma once

#include <SDL.h>

class VirtualPad {
 public:
  VirtualPad() = default;
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { Detach(); }

  // Plugs the pad in; the joystick subsystem is started for it. Optional:
  // called from the pad's own reading, on the thread that pumps SDL.
  bool Attach(void (*update)(void*) = nullptr, void* userdata = nullptr) {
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
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
  }

 private:
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  bool subsystem = false;
};
