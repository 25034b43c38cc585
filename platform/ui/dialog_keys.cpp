// The keys of a dialog: Up and Down, Tab and Shift+Tab move the focus from
// control to control in template order, Left and Right step a spinner,
// Space presses the focused button or box, Enter the focused push button,
// else the default one, else the first button of the dialog's menu bar
// ("Done"), as a desktop dialog's Enter does; Escape is the platform's cancel.
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu_bar.h"
#include "platform/window.h"

namespace {

void MoveFocus(const DialogRecord& dialog, int step) {
  int current = -1;
  int focusable = 0;
  for (int i = 0; i < dialog.itemCount; ++i) {
    const ControlRecord* control = FindControl(dialog.items[i]);
    if (!control || !TakesFocus(control->kind)) continue;
    ++focusable;
    if (control->window == GetFocus()) current = i;
  }
  if (focusable == 0) return;
  int i = current < 0 ? (step > 0 ? -1 : dialog.itemCount) : current;
  for (;;) {
    i = (i + step + dialog.itemCount) % dialog.itemCount;
    const ControlRecord* control = FindControl(dialog.items[i]);
    if (control && TakesFocus(control->kind)) break;
  }
  FocusControl(dialog.items[i]);
}

ControlRecord* DefaultButton(const DialogRecord& dialog) {
  for (int i = 0; i < dialog.itemCount; ++i) {
    ControlRecord* control = FindControl(dialog.items[i]);
    if (control && control->kind == ControlKind::PushButton &&
        (control->style & 0x0F) == BS_DEFPUSHBUTTON)
      return control;
  }
  return nullptr;
}

// Enter's choice: the focused push button, the default one, or the bar's first.
void ChooseWithEnter(const DialogRecord& dialog, ControlRecord* focused) {
  if (focused && focused->kind == ControlKind::PushButton) {
    ControlKey(*focused, VK_RETURN);
  } else if (ControlRecord* button = DefaultButton(dialog)) {
    ControlKey(*button, VK_RETURN);
  } else if (const int command = FirstBarCommand(dialog.window)) {
    SendMessageW(dialog.window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
  }
}

}  // namespace

bool DialogKey(DialogRecord& dialog, UINT key) {
  ControlRecord* focused = FindControl(GetFocus());
  if (focused && focused->dialog != dialog.window) focused = nullptr;
  switch (key) {
    case VK_ESCAPE:
      SendMessageW(dialog.window, WM_COMMAND, IDCANCEL, 0);
      return true;
    case VK_UP:
    case VK_DOWN:
      MoveFocus(dialog, key == VK_DOWN ? +1 : -1);
      return true;
    case VK_TAB:
      MoveFocus(dialog, GetKeyState(VK_SHIFT) < 0 ? -1 : +1);
      return true;
    case VK_RETURN:
      ChooseWithEnter(dialog, focused);
      return true;
    default:
      break;
  }
  if (focused && ControlKey(*focused, key)) return true;
  if (focused && focused->kind == ControlKind::PushButton && (key == VK_LEFT || key == VK_RIGHT)) {
    MoveFocus(dialog, key == VK_RIGHT ? +1 : -1);
    return true;
  }
  return false;
}
