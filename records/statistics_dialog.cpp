/*
 * Shows one style's figures from the statistics table and can clear the whole table. Open fills
 * the list in style order, so a list index serves directly as a style number, and both the opening
 * and each later notification end in ShowStyleStats. A reset zeroes the table in memory, closes
 * the dialog and saves.
 */
#include "records/statistics_dialog.h"

#include <cstring>

#include "records/average.h"
#include "records/dialog_frame.h"
#include "records/state_file.h"
#include "resources/resource_ids.h"
#include "rules/records.h"
#include "rules/style_names.h"

namespace {

using namespace StatisticsControl;

void SetNumber(HWND dialog, int field, int32_t value) {
  // The longest value, -2147483648, takes 11 characters and the NUL, so 16 are enough.
  WCHAR text[16];
  wsprintfW(text, u"%ld", static_cast<long>(value));
  SetDlgItemTextW(dialog, field, text);
}

void Open(HWND dialog) {
  for (const char16_t* name : kStyleNames) {
    SendDlgItemMessageW(dialog, StyleList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  // Corrects the setting itself, not just the selection, before it is used to index the table.
  if (!IsStyle(static_cast<int32_t>(settings.nextStyle))) settings.nextStyle = GameStyle::Standard;
  const int style = static_cast<int>(settings.nextStyle);
  SendDlgItemMessageW(dialog, StyleList, LB_SETCURSEL, static_cast<WPARAM>(style), 0);
  ShowStyleStats(dialog, style);
}

// The figures follow every step of the spinner; choosing a style here does
// not change the next game's style.
void FollowSelection(HWND dialog) {
  const LRESULT style = SendDlgItemMessageW(dialog, StyleList, LB_GETCURSEL, 0, 0);
  // A list without a selection answers LB_ERR, which is -1, so the index is checked before it
  // reaches the table.
  if (IsStyle(static_cast<int32_t>(style))) ShowStyleStats(dialog, static_cast<int>(style));
}

void ConfirmReset(HWND dialog) {
  if (MessageBoxW(dialog, u"Do you really want to reset your statistics?", u"Reset Statistics?",
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return;
  }
  std::memset(&stats, 0, sizeof stats);
  // EndDialog only marks the dialog to close, so the save below still runs; closing also spares
  // redrawing the old figures.
  EndDialog(dialog, 0);
  SaveState();
}

}  // namespace

// Indexes the table without a check of its own; callers pass a style that has passed IsStyle or
// been corrected.
void ShowStyleStats(HWND dialog, int style) {
  const StyleStats& figures = stats.styles[style];
  WCHAR average[kAverageText];
  FormatAverage(figures, average);
  SetNumber(dialog, Games, figures.games);
  SetDlgItemTextW(dialog, Average, average);
  SetNumber(dialog, High, figures.highScore);
  SetNumber(dialog, BigBurst, figures.biggestBurst);
}

BOOL StatisticsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      if (!InitDialogFrame(dialog, DialogBar::DoneReset)) {
        EndDialog(dialog, 0);
        return 1;
      }
      Open(dialog);
      return 1;
    case WM_NOTIFY:
      FollowSelection(dialog);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case DialogCommand::Done:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return 1;
        case DialogCommand::Reset:
          ConfirmReset(dialog);
          return 1;
      }
      return 0;
    default:
      return 0;
  }
}
