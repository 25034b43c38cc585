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

// Read back by an undo, and only while undoAvailable is set.
int32_t scoreBeforeBurst;
int32_t inflowPositionBeforeBurst;
int32_t undoAvailable;
int32_t feedsNewColumns;
int32_t lastBonus;

int32_t IntroRunning;
int32_t SplashShowing;

void ZeroRecords() {
  // A zeroed cell has color 0, a bubble colour rather than kNoColor; with game.columns also 0,
  // loops over the columns in play visit no cell.
  board = {};
  game = {};
  undoSnapshot = {};
  cursor = {};
  pulse = {};
  selection = {};
  stats = {};
  status = {};
  settings = {};
  scoreBeforeBurst = 0;
  inflowPositionBeforeBurst = 0;
  undoAvailable = 0;
  feedsNewColumns = 0;
  lastBonus = 0;
  IntroRunning = 0;
  SplashShowing = 0;
}
