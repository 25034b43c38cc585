#include "records/options_dialog.h"

#include <span>

#include "records/dialog_frame.h"
#include "records/state_file.h"
#include "records/view_requests.h"
#include "resources/resource_ids.h"
#include "rules/bubble_set.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/style_names.h"

namespace {

using namespace OptionsControl;

constexpr const char16_t* kBubbleSetNames[] = {u"Colorful", u"Grayscale"};  // by BubbleSet value

int32_t openedBubbleSet;  // the set the dialog opened with, after its correction

// The next drawing loads the chosen set. The main window keeps its pixels
// under the dialog, so it is asked for the paint that shows the new set.
void ChangeBubbleSet() {
  ReleaseBubbleSets();
  RepaintMainWindow();
}

void Check(HWND dialog, int box, int32_t flag) {
  SendDlgItemMessageW(dialog, box, BM_SETCHECK, flag ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool Checked(HWND dialog, int box) {
  return SendDlgItemMessageW(dialog, box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FillList(HWND dialog, int list, std::span<const char16_t* const> names, int32_t selected) {
  for (const char16_t* name : names) {
    SendDlgItemMessageW(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessageW(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}
int32_t Selected(HWND dialog, int list) {
  return static_cast<int32_t>(SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0));
}

void Open(HWND dialog) {
  Check(dialog, PlaySounds, settings.playSounds);
  Check(dialog, GuestMode, settings.guestMode);
  if (!IsStyle(static_cast<int32_t>(settings.nextStyle))) settings.nextStyle = GameStyle::Standard;
  FillList(dialog, StyleList, kStyleNames, static_cast<int32_t>(settings.nextStyle));
  if (settings.bubbleSet != BubbleSet::Grayscale) {
    // A custom set read from the file shows as Colorful; release its sheet
    // too, so the board is drawn with the set the dialog shows.
    if (settings.bubbleSet >= BubbleSet::FirstCustom) ChangeBubbleSet();
    settings.bubbleSet = BubbleSet::Colorful;
  }
  openedBubbleSet = settings.bubbleSet;
  FillList(dialog, BubbleList, kBubbleSetNames, settings.bubbleSet);
}

void Apply(HWND dialog) {
  settings.playSounds = Checked(dialog, PlaySounds) ? 1 : 0;
  if (Checked(dialog, GuestMode)) {
    settings.guestMode = 1;
    // The game in progress stops counting; clearing the box later does not
    // make it count again.
    if (status.gameInProgress == 1) {
      status.guestGame = 1;
      game.recordStats = 0;
    }
  } else {
    settings.guestMode = 0;
  }
  const int32_t style = Selected(dialog, StyleList);
  settings.nextStyle = IsStyle(style) ? static_cast<GameStyle>(style) : GameStyle::Standard;
  settings.bubbleSet = Selected(dialog, BubbleList) == BubbleSet::Grayscale ? BubbleSet::Grayscale
                                                                            : BubbleSet::Colorful;
  settings.pulseEnabled = PulseFor(settings.bubbleSet);
  if (settings.bubbleSet != openedBubbleSet) ChangeBubbleSet();
}

}  // namespace

BOOL OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    if (!InitDialogFrame(dialog, DialogBar::Done)) {
      EndDialog(dialog, 0);
      return 1;
    }
    Open(dialog);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  const int command = LOWORD(wParam);
  if (command != DialogCommand::Done && command != IDCANCEL) return 0;
  Apply(dialog);
  EndDialog(dialog, 0);
  if (status.gameInProgress == 0) DrawStyleName();
  SaveState();
  return 1;
}
