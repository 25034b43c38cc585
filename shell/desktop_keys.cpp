// The desktop's keys for the main window's commands: second ways to what
// the menu bar and its menu give, whether a game is in progress or not.
#include <span>

#include "rules/records.h"
#include "shell/shell.h"

namespace {

void SendCommand(HWND window, int command) {
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

// The menu bar opens its "Menu" popup when it is given the menu key.
void OpenGameMenu(HWND) {
  if (IsWindow(MenuBar)) SendMessageW(MenuBar, WM_KEYDOWN, VK_F10, 0);
}
void NewGameCommand(HWND window) { SendCommand(window, Command::New); }
void ExitCommand(HWND window) { SendCommand(window, Command::Exit); }
// Only while the Undo item of the menu is enabled.
void UndoCommand(HWND window) {
  if (status.gameInProgress == 1 && runWords.undoAvailable == 1) SendCommand(window, Command::Undo);
}

struct DesktopKey {
  UINT key;
  bool withControl;  // a letter acts only with Ctrl held; the function keys act alone
  void (*action)(HWND window);
};

constexpr DesktopKey kDesktopKeys[] = {
    {VK_F10, false, OpenGameMenu}, {VK_APPS, false, OpenGameMenu}, {VK_F2, false, NewGameCommand},
    {'N', true, NewGameCommand},   {'Z', true, UndoCommand},       {'Q', true, ExitCommand},
};

}  // namespace

bool HandleDesktopKey(HWND window, UINT key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  for (const DesktopKey& entry : kDesktopKeys) {
    if (entry.key != key || (entry.withControl && !control)) continue;
    entry.action(window);
    return true;
  }
  return false;
}
