#include "records/dialog_frame.h"

BOOL InitDialogFrame(HWND dialog, UINT menuBarResource) {
  // Only the full-screen flag: no OK button in the title; a dialog closes
  // through its menu bar or the platform's cancel.
  SHINITDLGINFO frame{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
  if (!SHInitDialog(&frame)) return 0;

  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = dialog;
  bar.nToolBarId = menuBarResource;
  bar.hInstRes = GetModuleHandleW(nullptr);
  if (!SHCreateMenuBar(&bar)) return 0;  // the bar lives and ends with the dialog

  SetWindowTextW(dialog, u"Vededuda");
  return 1;
}

INT_PTR RunDialog(HWND owner, int dialogResource, DLGPROC procedure) {
  HINSTANCE module = GetModuleHandleW(nullptr);
  HRSRC found =
      FindResourceW(module, MAKEINTRESOURCEW(static_cast<uintptr_t>(dialogResource)), RT_DIALOG);
  const auto* dialog = static_cast<const DialogTemplate*>(LoadResource(module, found));
  return DialogBoxIndirectParamW(module, dialog, owner, procedure, 0);
}
