/*
 * Copies the cells, score and, in styles that feed, inflow position kept before the last burst
 * back into the live game, then clears the undo flag and saves.
 */
#include "rules/undo.h"

#include "rules/operations.h"
#include "rules/records.h"
#include "rules/scoring.h"
#include "rules/selection.h"

namespace {

// Colour and occupancy only: marks and pixel origins stay as they are.
void RestoreSnapshot() {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      // The stride is kBoardEdge, not game.rows, to match how TakeUndoSnapshot filled the array.
      const UndoSnapshot::Entry& entry = undoSnapshot.cells[c * kBoardEdge + r];
      Cell& cell = CellAt(c, r);
      cell.color = entry.color;
      cell.occupied = entry.occupied;
    }
  }
}

}  // namespace

void UndoLastBurst() {
  if (!status.gameInProgress || !runWords.undoAvailable) return;
  StopPulseTimer();
  if (selection.active) {
    ClearSelection();
    RestoreScoreBubbleArea();  // the repaint below replaces the outline
  }
  // Wraps like the burst's increment, so a count that passed the top returns exactly.
  game.bursts = WrappingAdd(game.bursts, -1);
  selection.value = 0;
  Score() = runWords.scoreBeforeBurst;
  RestoreSnapshot();
  if (Feeds(game.style)) game.inflowPosition = runWords.inflowPositionBeforeBurst;
  RepaintMainWindow();
  PlayCue(SoundCue::Undo);
  // Cleared before SaveState, so a second call returns early.
  runWords.undoAvailable = 0;
  SetUndoEnabled(false);
  SaveState();
  StartPulseTimer();
}
