// The nested message loop of a modal window.
#include "platform/wm/wm_internal.h"

// Disables the owner, if it was enabled, and pumps messages until EndModalLoop sets the dialog's
// flag, the dialog is gone or WM_QUIT arrives.
BOOL RunModalLoop(HWND dialog) {
  WindowObject* d = WindowRecord(dialog);
  if (!d) return TRUE;
  d->modalEnded = false;
  HWND owner = d->owner;
  const bool ownerWasEnabled = IsWindowEnabled(owner) != FALSE;
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  BOOL quit = FALSE;
  MSG msg{};
  while (WindowRecord(dialog) && !dialog->modalEnded) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = TRUE;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  // GetMessageW cleared the quit flag on taking it, so it is posted again for the loop outside.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return quit ? FALSE : TRUE;
}

void EndModalLoop(HWND dialog) {
  WindowObject* d = WindowRecord(dialog);
  if (!d) return;
  d->modalEnded = true;
  PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes the loop should it be waiting
}
