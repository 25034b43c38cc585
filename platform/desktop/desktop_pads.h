// Inside the desktop backends: game pads, on both desktops, through SDL's
// game controller API and its mapping database (desktop_pads.cpp). Each
// control is the key it stands for; the direction held last repeats, as a
// held key does. SDL's joystick and game controller code is started only
// once a node that may be a pad is in the folder where the kernel makes
// input devices, so a desktop without a pad never loads it. The sleep
// watches the pads' descriptors (pad_wake.h).
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/desktop/pad_wake.h"

union SDL_Event;

// The folder watched for pad nodes, /dev/input unless a test names one of
// its own before the pads start.
void UsePadFolder(const char* folder);
const char* PadFolder();

// Started at the first wait that may sleep, so that the first picture is
// not held up; stopped with the screen.
void PadsStart();
void PadsStop();
// The pads are heard only while the window has the keyboard focus.
void PadsFocus(bool focused);

// Lets SDL read the pads when one of them, or the folder, woke the sleep,
// after every sleep while a pad has no node to watch, and for a while after
// a plug; their events taken from SDL's queue become keys.
void PadsUpdate(uint32_t nowMs);
// Takes a pad's event; false for any other event.
bool PadsEvent(const SDL_Event& event, uint32_t nowMs);
// The next key the pads give, a repeat that is due among them.
bool PadsTakeKey(BackendEvent* out, uint32_t nowMs);
// The milliseconds until the pads want a look (a repeat, a plug settling),
// -1 when they want none.
int PadsDueIn(uint32_t nowMs);

// For tests: the pads open now, whether SDL's pad code was started, and
// whether the pads are heard (the window has the focus).
int PadsOpen();
bool PadsStarted();
bool PadsFocused();
