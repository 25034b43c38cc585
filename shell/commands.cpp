// The commands of the main window's menu bar and menu, and the graying of Undo.
#include "records/dialog_frame.h"
#include "records/end_game.h"
#include "records/options_dialog.h"
#include "records/statistics_dialog.h"
#include "rules/new_game.h"
#include "rules/records.h"
#include "shell/shell.h"

void SetUndoEnabled(bool enabled) {
  if (!IsWindow(MenuBar)) return;
  auto menu = reinterpret_cast<HMENU>(SendMessageW(MenuBar, SHCMBM_GETSUBMENU, 0, Command::Menu));
  EnableMenuItem(menu, Command::Undo, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Ends the game in progress first; the player may decline, or the result
// dialog's New may already have started the next game.
LRESULT OnNewGame(HWND window, int, HWND, int) {
  if (status.gameInProgress == 1) {
    EndGame(window);
    if (status.gameInProgress == 1) return 0;
  }
  NewGame();
  SetUndoEnabled(status.gameInProgress == 1 && runWords.undoAvailable == 1);
  InvalidateRect(window, nullptr, FALSE);
  return 0;
}

LRESULT OnOptions(HWND window, int, HWND, int) {
  RunDialog(window, Resource::OptionsDialog, OptionsDialogProc);
  return 0;
}

LRESULT OnStatistics(HWND window, int, HWND, int) {
  RunDialog(window, Resource::StatisticsDialog, StatisticsDialogProc);
  return 0;
}
