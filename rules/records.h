// Every record of the game state. Each exists once, in static storage
// (state.cpp). The persisted ones are written to the state file as raw
// memory, so their field order and widths are fixed: 32-bit little-endian
// words without gaps.
#pragma once

#include <cstdint>

enum class GameStyle : int32_t { Standard = 0, Continuous = 1, Shifter = 2, MegaShift = 3 };

enum class SoundCue : int32_t {
  Pop = 2000,        // a burst of fewer than 7 bubbles
  LongPop = 2001,    // a burst of 7 or more
  End = 2002,        // a game ends without a new high score
  HighScore = 2003,  // a counted game beats the style's high score
  Refusal = 2005,    // a tap while no game is in progress; a failed focus surface
  Undo = 2006,       // a burst taken back
};

constexpr int kBoardEdge = 16;  // the array is kBoardEdge x kBoardEdge cells
constexpr int kCellCount = kBoardEdge * kBoardEdge;
constexpr int kCellSize = 20;  // pixels
constexpr int kColorCount = 5;
constexpr int kQueueColumns = 25;
constexpr int kScoreSlots = 8;
constexpr int kStyleSlots = 16;
constexpr int kPathUnits = 260;  // UTF-16 code units of bubbleSetPath
constexpr int32_t kNoColor = -1;
constexpr int kEmptyKind = 5;  // DrawCell kind for an empty white square

struct Cell {
  int32_t color;  // 0..4, or kNoColor when empty
  int32_t x;      // pixel origin in the main window's client area
  int32_t y;
  int32_t occupied;  // 1 exactly when color is 0..4
  int32_t selected;  // part of the marked group
};

// Column-major: the cell of column c and row r is cells[c * 16 + r].
struct Board {
  Cell cells[kCellCount];
};

struct GameRecord {
  int32_t columns;  // 1..16
  int32_t rows;     // 1..16
  GameStyle style;
  int32_t cellSize;             // always kCellSize
  int32_t colorCount;           // always kColorCount
  int32_t scores[kScoreSlots];  // the score is scores[status.activeSlot]
  int32_t seed;
  // Prepared columns of the feeding styles: entry k lands in row rows-1-k,
  // so entry 0 is the bottom bubble; -1 past the column's last bubble.
  int32_t inflow[kQueueColumns][kBoardEdge];
  int32_t inflowPosition;  // 0..24, next queue column to use
  int32_t recordStats;     // the game counts toward the statistics
  int32_t reserved416;
  int32_t bursts;
  int32_t reserved418[5];
};

// Colour and occupancy of every cell just before the last burst.
struct UndoSnapshot {
  struct Entry {
    int32_t color;
    int32_t occupied;
  } cells[kCellCount];
};

struct Cursor {
  int32_t column;
  int32_t row;
};

struct PulseState {
  int32_t size;       // diameter step in pixels: 18, 16, 14, 12, 10
  int32_t direction;  // -1 shrinking, +1 growing
};

struct Selection {
  int32_t active;  // a group of two or more is marked and outlined
  int32_t count;   // cells marked
  int32_t value;   // count * (count - 1)
};

struct StyleStats {
  int32_t games;
  int32_t highScore;  // compared as unsigned: ScoreBeats
  int32_t totalScore;
  int32_t biggestBurst;
  int32_t totalBursts;
  int32_t reserved[5];
};

struct StatsTable {
  StyleStats styles[kStyleSlots];  // indexed by GameStyle; 4..15 unused
};

struct StatusBlock {
  int32_t slotCount;   // copied from Settings.slotCount at every new game
  int32_t activeSlot;  // always 0
  int32_t gameInProgress;
  int32_t guestGame;
  int32_t reserved16[10];
  int32_t version;  // format version; 120
  int32_t reserved60[16];
};

struct Settings {
  int32_t playSounds;
  int32_t showIntro;
  int32_t confirmNewGame;
  int32_t guestMode;
  GameStyle nextStyle;
  int32_t slotCount;
  int32_t reserved24;
  int32_t averageDecimals;
  int32_t bubbleSet;     // a BubbleSet value (rules/bubble_set.h)
  int32_t pulseEnabled;  // follows bubbleSet (PulseFor); cleared during paints and bursts
  int32_t reserved40[3];
  int32_t burstAnimation;
  char16_t bubbleSetPath[kPathUnits];  // NUL-ended
};

static_assert(sizeof(Cell) == 20);
static_assert(sizeof(Board) == 5120);
static_assert(sizeof(GameRecord) == 1692);
static_assert(sizeof(StatusBlock) == 124);
static_assert(sizeof(Settings) == 576);
static_assert(sizeof(StyleStats) == 40);
static_assert(sizeof(StatsTable) == 640);

// The one instance of each record.
extern Board board;
extern GameRecord game;
extern UndoSnapshot undoSnapshot;
extern Cursor cursor;
extern PulseState pulse;
extern Selection selection;
extern StatsTable stats;
extern StatusBlock status;
extern Settings settings;

// Every record and word here back to zero, as a process starts; for the
// programs that play one game after another in one process.
void ZeroRecords();

// Run-time words of the rules: never saved, zero at start.
struct RunWords {
  int32_t scoreBeforeBurst;           // the score just before the last burst; Undo puts it back
  int32_t inflowPositionBeforeBurst;  // the inflow position just before the last burst
  int32_t undoAvailable;              // the last burst can be undone
  int32_t feedsNewColumns;            // style is Continuous or MegaShift
  int32_t lastBonus;                  // the bonus of the game that ended last
};

// Words the rules share with the view and the shell.
struct SharedWords {
  int32_t IntroRunning;   // the intro demonstration is playing
  int32_t SplashShowing;  // the title picture stands over the board
};

extern RunWords runWords;
extern SharedWords sharedWords;

inline Cell& CellAt(int column, int row) { return board.cells[column * kBoardEdge + row]; }
inline int32_t& Score() { return game.scores[status.activeSlot]; }
inline bool Feeds(GameStyle style) {
  return style == GameStyle::Continuous || style == GameStyle::MegaShift;
}
inline bool Shifts(GameStyle style) {
  return style == GameStyle::Shifter || style == GameStyle::MegaShift;
}
// High scores are compared as unsigned 32-bit numbers.
inline bool ScoreBeats(int32_t score, int32_t highScore) {
  return static_cast<uint32_t>(score) > static_cast<uint32_t>(highScore);
}
