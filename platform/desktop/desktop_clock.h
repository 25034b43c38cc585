// Inside the desktop backends: the clock, sleeping and seeds, the same on
// every desktop.
#pragma once
#include "platform/wintypes.h"

DWORD DesktopNow();  // milliseconds of the monotonic clock
void DesktopSleep(DWORD milliseconds);
DWORD DesktopSeed();  // a fresh seed
