/*
 * Ends the current game: asks first if moves remain, finishes and saves it, and for a played-out
 * game runs one of five result dialogs. The chosen description reaches the dialog procedure
 * through shownResult, which must be set before the dialog runs. On opening, the procedure fills
 * the fields and, for a high-score dialog, records the score. The dialog's result then decides
 * whether a new game starts: 1 for New, 0 for Done or cancel.
 */
#include "records/end_game.h"

#include "records/average.h"
#include "records/dialog_frame.h"
#include "records/state_file.h"
#include "resources/resource_ids.h"
#include "rules/new_game.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/scoring.h"
#include "rules/selection.h"

namespace {

// The rows of a result dialog; a dialog's value fields are numbered from
// its first field in this order.
enum Row : unsigned { GameScore = 1, Bonus = 2, Total = 4, Average = 8, GamesPlayed = 16 };
constexpr unsigned kAllRows = GameScore | Bonus | Total | Average | GamesPlayed;
constexpr unsigned kFeedingRows = GameScore | Average | GamesPlayed;  // no bonus in these styles
// The row values are single bits, so this mask is 1 + 2 + 4 = 7.
constexpr unsigned kGuestRows = GameScore | Bonus | Total;

struct ResultDialog {
  int resource;
  int firstField;
  unsigned rows;
  bool recordsHighScore;
};

constexpr ResultDialog kGameOver{Resource::GameOverDialog, ResultField::GameOver, kAllRows, false};
constexpr ResultDialog kGameOverFeeding{Resource::GameOverFeedingDialog, ResultField::GameOver,
                                        kFeedingRows, false};
constexpr ResultDialog kHighScore{Resource::HighScoreDialog, ResultField::HighScore, kAllRows,
                                  true};
constexpr ResultDialog kHighScoreFeeding{Resource::HighScoreFeedingDialog, ResultField::HighScore,
                                         kFeedingRows, true};
constexpr ResultDialog kGuestGame{Resource::GuestDialog, ResultField::Guest, kGuestRows, false};

// RunDialog hands the dialog no parameter of its own, so the choice travels here. It points at
// constants that last as long as the program.
const ResultDialog* shownResult = &kGameOver;  // the dialog that EndGame runs

const ResultDialog& ChooseResult() {
  const bool feeding = Feeds(game.style);
  // Tested before the score, so a guest game that counts for no statistics cannot reach a
  // high-score dialog, however good it was.
  if (game.recordStats == 0 && status.guestGame != 0) return kGuestGame;
  if (ScoreBeats(Score(), stats.styles[static_cast<int>(game.style)].highScore)) {
    return feeding ? kHighScoreFeeding : kHighScore;
  }
  return feeding ? kGameOverFeeding : kGameOver;
}

bool AbandonConfirmed(HWND window) {
  if (!HasMoves() || settings.confirmNewGame == 0) return true;
  // No is the default button, and any answer but Yes, a box that fails to open included, keeps the
  // game going.
  return MessageBoxW(window, u"Do you really want to begin a new game?", u"New Game?",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void FillResult(HWND dialog, const ResultDialog& result) {
  const StyleStats& style = stats.styles[static_cast<int>(game.style)];
  WCHAR text[kAverageText];
  int field = result.firstField;
  auto show = [&](Row row, auto fill) {
    if (result.rows & row) {
      fill();
      SetDlgItemTextW(dialog, field, text);
    }
    // The number advances for absent rows too, so a feeding dialog's average is still firstField +
    // 3 and its games played firstField + 4.
    ++field;
  };
  // Score() already contains the bonus: a score of 250 with a bonus of 50 shows as 200, 50 and
  // 250.
  show(GameScore,
       [&] { wsprintfW(text, u"%ld", static_cast<long>(Score() - runWords.lastBonus)); });
  show(Bonus, [&] { wsprintfW(text, u"%d", runWords.lastBonus); });
  show(Total, [&] { wsprintfW(text, u"%ld", static_cast<long>(Score())); });
  show(Average, [&] { FormatAverage(style, text); });
  show(GamesPlayed, [&] { wsprintfW(text, u"%ld", static_cast<long>(style.games)); });
}

// A played-out game's new high score is recorded when its dialog opens, and
// saved at once so that quitting from the dialog cannot lose it.
void RecordHighScore() {
  StyleStats& style = stats.styles[static_cast<int>(game.style)];
  if (!ScoreBeats(Score(), style.highScore)) return;
  style.highScore = Score();
  SaveState();
}

}  // namespace

void EndGame(HWND window) {
  if (status.gameInProgress == 0) return;
  if (!AbandonConfirmed(window)) return;
  // Read before FinishGame, which takes it as its argument; the same value later skips the result
  // dialog.
  const bool abandoned = HasMoves();
  if (selection.active == 1) RestoreScoreBubbleArea();
  FinishGame(abandoned);
  SetUndoEnabled(status.gameInProgress == 1 && runWords.undoAvailable == 1);
  SaveState();
  if (abandoned) return;

  shownResult = &ChooseResult();
  // RunDialog gives -1 when the dialog cannot run, which counts here like Done: the game stays
  // ended and no new one starts.
  if (RunDialog(window, shownResult->resource, ResultDialogProc) == 1) {
    NewGame();
    SetUndoEnabled(status.gameInProgress == 1 && runWords.undoAvailable == 1);
    RepaintMainWindow();
  }
}

BOOL ResultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // A dialog that cannot be framed ends as New does, so a game follows.
    if (!InitDialogFrame(dialog, DialogBar::DoneNew)) {
      EndDialog(dialog, 1);
      return 1;
    }
    FillResult(dialog, *shownResult);
    if (shownResult->recordsHighScore) RecordHighScore();
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case DialogCommand::Done:
    case IDCANCEL:
      EndDialog(dialog, 0);
      return 1;
    case DialogCommand::New:
      EndDialog(dialog, 1);
      return 1;
    default:
      return 0;
  }
}
