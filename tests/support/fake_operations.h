// A recording fake of every operation the rules ask of the other layers.
// Each call is logged with its arguments into fixed storage, so recording
// never allocates; a failing test prints the log.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "rules/operations.h"

enum class Op {
  LoadBubbleSets,
  DrawCell,
  RedrawSelection,
  OutlineCell,
  ClearPlayArea,
  DrawScoreBubble,
  RestoreScoreBubbleArea,
  AnimateBurst,
  DrawScore,
  MainClientRect,
  RepaintMainWindow,
  StartPulseTimer,
  StopPulseTimer,
  SetUndoEnabled,
  Pause,
  NewSeed,
  PlayCue,
  SaveState,
  EndGame,
};

struct Call {
  Op op;
  int32_t a, b, c;       // the arguments, in order; unused ones 0
  int32_t pulseEnabled;  // Settings.pulseEnabled when the call was made
  bool operator==(const Call&) const = default;
};

constexpr int kMaxCalls = 1 << 15;

struct FakeOperations {
  ClientRect client;      // what MainClientRect answers; 240 x 268 by default
  int32_t nextSeed;       // what NewSeed answers
  bool endGameFinishes;   // EndGame calls FinishGame(false), as the real one does with no move left
  void (*onSaveState)();  // run at every SaveState, to look at the records then
  int saves;              // SaveState calls
  int count;              // calls logged
  int dropped;            // calls past the log's capacity
  Call calls[kMaxCalls];
};

extern FakeOperations fake;

void ResetFake();

std::string OpName(Op op);
std::string FormatCall(const Call& call);
std::string FormatLog();  // one call a line
// How GoogleTest prints an operation and a call in a failed comparison.
void PrintTo(Op op, std::ostream* out);
void PrintTo(const Call& call, std::ostream* out);

std::vector<Call> CallsOf(Op op);
int CountOf(Op op);
// The logged calls' names in order, runs of DrawCell folded into one entry.
std::vector<std::string> OpSequence();
// The (column, row) pairs of every call of op, as "c,r" text.
std::vector<std::string> CellsOf(Op op);
