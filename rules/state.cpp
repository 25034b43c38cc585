// The one instance of every record of the game state.
#include "rules/records.h"

Board board;
GameRecord game;
UndoSnapshot undoSnapshot;
Cursor cursor;
PulseState pulse;
Selection selection;
StatsTable stats;
StatusBlock status;
Settings settings;

RunWords runWords;
SharedWords sharedWords;

void ZeroRecords() {
  board = {};
  game = {};
  undoSnapshot = {};
  cursor = {};
  pulse = {};
  selection = {};
  stats = {};
  status = {};
  settings = {};
  runWords = {};
  sharedWords = {};
}
