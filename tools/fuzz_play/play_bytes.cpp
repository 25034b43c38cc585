#include "tools/fuzz_play/play_bytes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "records/state_file.h"
#include "rules/cursor.h"
#include "rules/layout.h"
#include "rules/new_game.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "rules/turn.h"
#include "rules/undo.h"
#include "tools/fuzz_state/load_bytes.h"
#include "tools/fuzz_state/state_ranges.h"
#include "tools/rules_null_ops/null_operations.h"

namespace {

// The new game the shell starts: the game in progress is ended first (the
// player confirming), then one of the style the argument chose.
void StartNewGame(uint8_t argument) {
  settings.nextStyle = static_cast<GameStyle>(argument & 3);
  settings.guestMode = (argument >> 2) & 1;
  nullOperations.seed = argument >> 3;
  if (status.gameInProgress == 1) EndGame();
  NewGame();
}

// What reaches the main window, with the shell's own conditions: keys act
// only during a game, a tap off the board takes the mark away.
void MoveLeft(uint8_t) { MoveCursor(kCursorLeft, true); }
void MoveUp(uint8_t) { MoveCursor(kCursorUp, true); }
void MoveRight(uint8_t) { MoveCursor(kCursorRight, true); }
void MoveDown(uint8_t) { MoveCursor(kCursorDown, true); }
void Enter(uint8_t) { HandleCellAction(cursor.column, cursor.row); }
void Tap(uint8_t cell) {
  const int column = cell & 15;
  const int row = cell >> 4;
  if (column < game.columns && row < game.rows) {
    HandleCellAction(column, row);
  } else if (selection.active == 1) {
    ClearSelection();
  }
}
void Undo(uint8_t) { UndoLastBurst(); }

struct Action {
  void (*play)(uint8_t argument);
  bool needsGame;  // the shell passes it on only while a game is in progress
};

constexpr Action kActions[] = {
    {MoveLeft, true}, {MoveUp, true}, {MoveRight, true}, {MoveDown, true},
    {Enter, true},    {Tap, true},    {Undo, false},     {StartNewGame, false},
};
static_assert(std::size(kActions) == 8);

// The shell at start-up: a stored game is resumed and laid out again.
void Resume() {
  if (status.gameInProgress != 1) return;
  CenterCursor();
  LayoutBoard();
}

// Every stored record, to compare a whole state.
struct StoredRecords {
  Board board;
  GameRecord game;
  StatusBlock status;
  Settings settings;
  StatsTable stats;
};

StoredRecords Stored() { return {board, game, status, settings, stats}; }

template <typename Record>
bool Same(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

const char* FirstDifference(const StoredRecords& a, const StoredRecords& b) {
  if (!Same(a.board, b.board)) return "the board did not come back";
  if (!Same(a.game, b.game)) return "the game record did not come back";
  if (!Same(a.status, b.status)) return "the status block did not come back";
  if (!Same(a.settings, b.settings)) return "the settings did not come back";
  if (!Same(a.stats, b.stats)) return "the statistics did not come back";
  return nullptr;
}

}  // namespace

const char* PlayBytes(std::span<const uint8_t> bytes) {
  const size_t stated = bytes.size() < 2 ? 0 : bytes[0] | size_t{bytes[1]} << 8;
  const std::span<const uint8_t> rest = bytes.subspan(std::min<size_t>(bytes.size(), 2));
  const std::span<const uint8_t> file = rest.first(std::min(stated, rest.size()));
  const std::span<const uint8_t> actions = rest.subspan(file.size());

  nullOperations = {{0, 0, 240, 268}, 1, 0, 0};
  LoadBytes(file.data(), file.size());
  if (const char* broken = FirstBrokenRange()) return broken;
  Resume();
  for (size_t i = 0; i + 1 < actions.size() && i / 2 < kMaxActions; i += 2) {
    const Action& action = kActions[actions[i] % std::size(kActions)];
    if (action.needsGame && status.gameInProgress != 1) continue;
    action.play(actions[i + 1]);
  }

  SaveState();
  const StoredRecords saved = Stored();
  ZeroRecords();
  LoadState();
  if (const char* different = FirstDifference(saved, Stored())) return different;
  return FirstBrokenRange();
}
