#include "rules/turn.h"

#include <cassert>

#include "rules/board.h"
#include "rules/collapse.h"
#include "rules/cursor.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/scoring.h"
#include "rules/selection.h"

namespace {

void TakeUndoSnapshot() {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      undoSnapshot.cells[c * kBoardEdge + r] = {cell.color, cell.occupied};
    }
  }
}

void BurstMarkedGroup(int column, int row) {
  AnimateBurst(CellAt(column, row).color);
  TakeUndoSnapshot();
  runWords.scoreBeforeBurst = Score();
  BurstSelection();
  CollapseBoard();
  AddBurstScore();
  DrawScore();
  game.bursts = WrappingAdd(game.bursts, 1);  // a stored count may stand at the top already
  runWords.undoAvailable = 1;
  SetUndoEnabled(true);
  SaveState();  // the burst group's marks are still set and are saved too
}

// An action while a group is marked: burst it or take the mark away.
void ActOnMarkedGroup(int column, int row) {
  // The focus cell keeps its small look while the turn draws.
  const int32_t pulseWasEnabled = settings.pulseEnabled;
  settings.pulseEnabled = 0;
  RestoreScoreBubbleArea();
  RedrawSelection();
  StopPulseTimer();
  if (CellAt(column, row).selected) BurstMarkedGroup(column, row);
  ClearSelection();
  UpdateSelectionValue();
  MoveCursor(kSettle, true);
  settings.pulseEnabled = pulseWasEnabled;
  StartPulseTimer();
}

void MarkGroup(int column, int row) {
  if (CellAt(column, row).occupied) SelectGroup(column, row);
  if (selection.count > 1 && !sharedWords.IntroRunning) {
    UpdateSelectionValue();
    DrawScoreBubble(column, row, true);
  }
}

}  // namespace

void HandleCellAction(int column, int row) {
  assert(InPlay(column, row));
  if (selection.active) ActOnMarkedGroup(column, row);
  else MarkGroup(column, row);
  if (!HasMoves()) EndGame();
}
