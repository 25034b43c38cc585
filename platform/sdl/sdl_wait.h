// Inside the SDL2 backend: how the thread sleeps until the desktop window
// has something for it. Kept apart from the backend's other headers because
// it speaks to the X client library, whose macros (None, Bool, Status)
// would clash with the layer's names.
#pragma once

#include <span>

struct SDL_Window;

// Watches the X connection of the window (nothing to watch on another
// video driver: then SDL itself is asked to wait), until the backend's
// record is made new.
// SIGINT and SIGTERM, where SDL handles them, and SIGHUP and SIGQUIT, where
// nothing does, are from then on noted here.
void SdlWatchConnection(SDL_Window* window);
// Whether the sleep is the backend's own poll(), which can watch devices.
bool SdlWatchesConnection();

// Whether SDL may have an event to give now; false only when its queue,
// the X client's queue and the X connection are all empty, so that a wake
// of the clock alone does not pay for SDL reading the connection.
bool SdlMayHaveEvent();

// Sleeps until an event may be there, a wake comes or timeoutMs passes
// (-1: for ever); false when the time ran out. The game pads' descriptors
// (platform/desktop/desktop_pads.h) are watched beside the connection.
bool SdlSleepForEvent(int timeoutMs);

// Whether one of those signals came since the last call.
bool SdlTakeQuitSignal();

// Safe from any thread: ends the sleep at once. Whoever moves a device
// that has no descriptor of its own (a virtual game pad) calls it too.
void SdlWakeSleeper();
