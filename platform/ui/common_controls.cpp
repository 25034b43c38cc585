// The common-controls calls the program makes at start-up and for its layout.
#include "platform/shell_ui.h"
#include "platform/ui/look.h"
#include "platform/ui/window_classes.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* info) {
  if (!info || info->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  EnsureUiClasses();
  // At start-up, before the first window opens the display: the text library
  // is loaded and let go while the program is still small, so it never adds
  // to the program's peak memory.
  look::PrepareUiFonts();
  return TRUE;
}

// Menu bars here stand under the work area, never inside a window's client
// area, so no window has a command bar that takes room from it.
int CommandBar_Height(HWND) { return 0; }
