// Time and chance come from the backend. A pause shows the screen first,
// so every step of an animation is seen.
#include "platform/system.h"
#include "platform/wm/wm_internal.h"

void Sleep(DWORD milliseconds) {
  PresentScreen();
  CurrentBackend().sleep(milliseconds);
}

DWORD GetTickCount() { return CurrentBackend().now(); }

DWORD Random() { return CurrentBackend().random(); }
