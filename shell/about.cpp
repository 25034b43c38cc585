// The About dialog and the help page.
#include "records/dialog_frame.h"
#include "shell/shell.h"

LRESULT OnAbout(HWND window, int, HWND, int) {
  RunDialog(window, Resource::AboutDialog, AboutDialogProc);
  return 0;
}

BOOL AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    if (!InitDialogFrame(dialog, DialogBar::Done)) EndDialog(dialog, 1);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDCANCEL:
      EndDialog(dialog, 1);
      return 1;
    case DialogCommand::Done:
      EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

// The viewer runs as a program of its own; whether it starts or not, the game goes on.
LRESULT OnHelp(HWND, UINT, WPARAM, LPARAM) {
  WCHAR commandLine[] = u"file:vededuda.htm";
  CreateProcessW(u"peghelp.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                 nullptr);
  return 0;
}
