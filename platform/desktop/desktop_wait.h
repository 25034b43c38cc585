// Inside the desktop backends: the parts of their waits that do not
// depend on the desktop. Apart from desktop_wake.h, which the X11 side
// includes beside the X client library's headers.
#pragma once
#include <atomic>

#include "platform/backend.h"

// Takes one from a count that other threads add to (raises asked for);
// false when none is left.
bool DesktopTakeOne(std::atomic<int>& count);

// A wait while no window is open: nothing can come but the clock. It
// sleeps out the timeout (false); a wait for ever ends the run (Quit).
bool DesktopWaitWithoutWindow(BackendEvent* event, int timeoutMs);

// At the first wait that may sleep, once the first picture is up: the
// pages that the start freed amid the heap (the fonts' short-lived
// FreeType, the display's set-up) go back to the system, which free()
// does only for free room at the heap's top. Once a process; later calls
// do nothing.
void DesktopGiveBackFreeHeap();
