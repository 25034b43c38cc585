// What the main window owns: its menu bar and the view's drawing surfaces.
#include "rules/records.h"
#include "shell/shell.h"
#include "view/main_window.h"
#include "view/surfaces.h"

LRESULT OnCreate(HWND window) {
  // A game may start inside creation, and its layout reads the client area.
  if (!MainWindow) MainWindow = window;

  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = window;
  bar.nToolBarId = Resource::MainMenuBar;
  bar.hInstRes = ModuleInstance;
  if (!SHCreateMenuBar(&bar)) return 0;
  MenuBar = bar.hwndMB;

  CreateViewSurfaces(window);
  if (status.gameInProgress == 0 && settings.showIntro == 0) {
    OnNewGame(window, Command::New, nullptr, 0);
  }
  return 0;
}

LRESULT OnDestroy(HWND) {
  ReleaseViewSurfaces();
  DestroyWindow(MenuBar);
  PostQuitMessage(0);
  return 0;
}
