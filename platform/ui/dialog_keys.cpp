// The keys of a dialog: Up and Down move the focus from control to control,
// Left and Right step a spinner, Space and Enter press the focused button
// or box, Enter presses the default button, Escape is the platform's cancel.
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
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
    if (control && control->kind == ControlKind::PushButton && (control->style & 0x0F) == BS_DEFPUSHBUTTON)
      return control;
  }
  return nullptr;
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
    default:
      break;
  }
  if (focused && ControlKey(*focused, key)) return true;
  if (focused && focused->kind == ControlKind::PushButton && (key == VK_LEFT || key == VK_RIGHT)) {
    MoveFocus(dialog, key == VK_RIGHT ? +1 : -1);
    return true;
  }
  if (key == VK_RETURN) {
    if (ControlRecord* button = DefaultButton(dialog)) ControlKey(*button, VK_RETURN);
    return true;
  }
  return false;
}
