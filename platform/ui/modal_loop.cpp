// The nested message loop of a modal dialog. Paints and timer ticks of every
// window go on as usual; input reaches only the dialog, its controls and its
// menu bar, and the dialog's keys are looked at before anything else.
#include "platform/ui/dialog.h"
#include "platform/ui/menu_bar.h"
#include "platform/window.h"

namespace {

bool IsInput(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
         message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE;
}

bool IsKey(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

bool BelongsTo(HWND dialog, HWND window) {
  return window == dialog || (window && GetParent(window) == dialog) || IsMenuBarOf(window, dialog);
}

}  // namespace

void RunModalLoop(DialogRecord& dialog) {
  MSG msg{};
  while (!dialog.ended) {
    // The dialog or its owner went away under us.
    if (!IsWindow(dialog.window) || (dialog.owner && !IsWindow(dialog.owner))) break;
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      break;
    }
    if (IsInput(msg.message)) {
      if (msg.message == WM_KEYDOWN && DialogKey(dialog, static_cast<UINT>(msg.wParam))) continue;
      // Keys the dialog did not use go to its focused control; nothing
      // under a modal dialog takes input.
      if (!BelongsTo(dialog.window, msg.hwnd) && !(IsKey(msg.message) && !msg.hwnd)) continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
