// Inside the desktop backends: which nodes of the folder where the kernel
// makes input devices (/dev/input) may be game pads, told without SDL, so
// that SDL's pad code is started only once one may be there.
#pragma once
#include <cstdint>
#include <span>

// Whether the key bits of an evdev node (EVIOCGBIT(EV_KEY), bit n of byte
// n / 8) hold a joystick's or a game pad's buttons, the bits udev marks
// such a device by; a keyboard's, a mouse's or a touch screen's do not.
bool KeyBitsMayBeAPad(std::span<const uint8_t> keyBits);

// Whether the node of that name in the folder may be a pad: a joystick
// node ("js0"), or an event node ("event3") whose buttons may be a pad's.
// An event node the program may not read is no pad it could play with.
bool NodeMayBeAPad(int folder, const char* name);

// Whether any node in the folder may be a pad; reads it without the heap.
bool FolderMayHoldAPad(int folder);
