/*
 * Replaces the drawing, timer, sound and saving operations with ones that only note their call in
 * the log of the shared object fake. What a call returns, and what SaveState and EndGame do beyond
 * the note, is set there by the test. ResetFake brings back the defaults before a new scenario;
 * the query functions then read the log in call order or turn it into text for failure messages.
 */
#include "tests/support/fake_operations.h"

#include <ostream>

#include "rules/scoring.h"

FakeOperations fake;

namespace {

// Indexed by the value of Op, so the order must be that of the enum. The assertion below compares
// the length only; two swapped names would still compile.
constexpr const char* kOpNames[] = {"LoadBubbleSets",
                                    "DrawCell",
                                    "RedrawSelection",
                                    "OutlineCell",
                                    "ClearPlayArea",
                                    "DrawScoreBubble",
                                    "RestoreScoreBubbleArea",
                                    "AnimateBurst",
                                    "DrawScore",
                                    "MainClientRect",
                                    "RepaintMainWindow",
                                    "StartPulseTimer",
                                    "StopPulseTimer",
                                    "SetUndoEnabled",
                                    "Pause",
                                    "NewSeed",
                                    "PlayCue",
                                    "SaveState",
                                    "EndGame"};
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == static_cast<int>(Op::EndGame) + 1);

// How many arguments each operation prints.
constexpr int kArgCounts[] = {0, 3, 0, 2, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0};
// Ties the table to the last operation: a new one needs an entry here and in kOpNames, at the same
// position.
static_assert(sizeof(kArgCounts) / sizeof(kArgCounts[0]) == static_cast<int>(Op::EndGame) + 1);

// Arguments an operation lacks stay 0. The pulse setting is stored with the call, so a test can
// see what it was at that moment rather than at the end.
void Record(Op op, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  // A full log keeps its earliest calls and only counts the later ones.
  if (fake.count == kMaxCalls) {
    ++fake.dropped;
    return;
  }
  fake.calls[fake.count++] = {op, a, b, c, settings.pulseEnabled};
}

}  // namespace

void ResetFake() {
  fake.client = {0, 0, 240, 268};
  fake.nextSeed = 12345;
  fake.endGameFinishes = false;
  fake.onSaveState = nullptr;
  fake.saves = 0;
  // Enough to empty the log: the old entries stay in the array, but readers stop at count.
  fake.count = 0;
  fake.dropped = 0;
}

std::string OpName(Op op) { return kOpNames[static_cast<int>(op)]; }

std::string FormatCall(const Call& call) {
  std::string text = OpName(call.op) + "(";
  const int32_t args[] = {call.a, call.b, call.c};
  // Prints only the arguments the operation has: DrawCell with 2, 3, 1 reads "DrawCell(2, 3, 1)",
  // ClearPlayArea reads "ClearPlayArea()".
  for (int i = 0; i < kArgCounts[static_cast<int>(call.op)]; ++i) {
    text += (i ? ", " : "") + std::to_string(args[i]);
  }
  return text + ")";
}

std::string FormatLog() {
  std::string text;
  for (int i = 0; i < fake.count; ++i) text += "  " + FormatCall(fake.calls[i]) + "\n";
  if (fake.dropped) text += "  ... " + std::to_string(fake.dropped) + " calls past the log\n";
  return text;
}

// GoogleTest finds these overloads by name and uses them to print values in failed expectations.
void PrintTo(Op op, std::ostream* out) { *out << OpName(op); }
void PrintTo(const Call& call, std::ostream* out) { *out << FormatCall(call); }

std::vector<Call> CallsOf(Op op) {
  std::vector<Call> found;
  for (int i = 0; i < fake.count; ++i) {
    if (fake.calls[i].op == op) found.push_back(fake.calls[i]);
  }
  return found;
}

// Counts logged calls only; those dropped from a full log are missing here.
int CountOf(Op op) { return static_cast<int>(CallsOf(op).size()); }

std::vector<std::string> OpSequence() {
  std::vector<std::string> names;
  for (int i = 0; i < fake.count; ++i) {
    const Op op = fake.calls[i].op;
    // A run of DrawCell calls becomes one entry: DrawCell, DrawCell, DrawScore, DrawCell gives
    // DrawCell, DrawScore, DrawCell.
    if (op == Op::DrawCell && i > 0 && fake.calls[i - 1].op == Op::DrawCell) continue;
    names.push_back(OpName(op));
  }
  return names;
}

// Reads the first two arguments as column and row, so it suits only operations that take a cell.
std::vector<std::string> CellsOf(Op op) {
  std::vector<std::string> cells;
  for (const Call& call : CallsOf(op)) {
    cells.push_back(std::to_string(call.a) + "," + std::to_string(call.b));
  }
  return cells;
}

int LoadBubbleSets() {
  Record(Op::LoadBubbleSets);
  return 1;
}
void DrawCell(int column, int row, int kind) { Record(Op::DrawCell, column, row, kind); }
void RedrawSelection() { Record(Op::RedrawSelection); }
void OutlineCell(int column, int row) { Record(Op::OutlineCell, column, row); }
void ClearPlayArea() { Record(Op::ClearPlayArea); }
void DrawScoreBubble(int column, int row, bool saveBackground) {
  Record(Op::DrawScoreBubble, column, row, saveBackground ? 1 : 0);
}
void RestoreScoreBubbleArea() { Record(Op::RestoreScoreBubbleArea); }
void AnimateBurst(int color) { Record(Op::AnimateBurst, color); }
void DrawScore() { Record(Op::DrawScore); }

ClientRect MainClientRect() {
  Record(Op::MainClientRect);
  return fake.client;
}
void RepaintMainWindow() { Record(Op::RepaintMainWindow); }
void StartPulseTimer() { Record(Op::StartPulseTimer); }
void StopPulseTimer() { Record(Op::StopPulseTimer); }
void SetUndoEnabled(bool enabled) { Record(Op::SetUndoEnabled, enabled ? 1 : 0); }
void Pause(int milliseconds) { Record(Op::Pause, milliseconds); }
int32_t NewSeed() {
  Record(Op::NewSeed);
  return fake.nextSeed;
}

void PlayCue(SoundCue cue) { Record(Op::PlayCue, static_cast<int32_t>(cue)); }
void SaveState() {
  Record(Op::SaveState);
  // Counted apart from the log, so the number stays right even when the log is full.
  ++fake.saves;
  // Runs last, so the hook already finds this save in the log and in the count.
  if (fake.onSaveState != nullptr) fake.onSaveState();
}
void EndGame() {
  Record(Op::EndGame);
  // Finishes the game inside the call, so any operation recorded on the way follows EndGame in the
  // log.
  if (fake.endGameFinishes) FinishGame(false);
}
