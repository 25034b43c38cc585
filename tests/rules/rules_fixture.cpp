/*
 * Puts the rule records into a known start state and converts boards to and from text, so that
 * tests can compare whole boards as strings. SetUp clears the records and the call log; a test
 * then sets a board, acts, and compares the result with Picture's tidied text. SetQueueColumn and
 * MarksPicture loop up to game.rows, so they belong after SetBoard.
 */
#include "tests/rules/rules_fixture.h"

#include "rules/board_text.h"
#include "rules/layout.h"

void ResetRecords() {
  ZeroRecords();
  // Colour 0 is a real bubble, so a cell that is merely zeroed would not read as empty.
  for (Cell& cell : board.cells) cell.color = kNoColor;
  for (UndoSnapshot::Entry& entry : undoSnapshot.cells) entry.color = kNoColor;
  settings.playSounds = settings.showIntro = settings.confirmNewGame = 1;
  settings.slotCount = 1;
  settings.pulseEnabled = 1;
  settings.burstAnimation = 1;
  status.slotCount = 1;
  status.version = 120;
  status.gameInProgress = 1;
  game.cellSize = kCellSize;
  game.colorCount = kColorCount;
  game.recordStats = 1;
}

void SetBoard(std::string_view picture) {
  ASSERT_TRUE(ParseBoard(picture)) << "not a board picture:\n" << picture;
  LayoutBoard();
  fake.count = 0;
}

std::string BoardPicture() {
  char text[kBoardEdge * (kBoardEdge + 1) + 1];
  FormatBoard(text);
  return text;
}

std::string MarksPicture() {
  std::string text;
  for (int r = 0; r < game.rows; ++r) {
    for (int c = 0; c < game.columns; ++c) text += CellAt(c, r).selected ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string Picture(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a closing newline end is npos, and npos + 1 wraps to 0: substr would return the same
    // text and the loop would never finish.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line = line.substr(first);
    out.append(line.substr(0, line.find_last_not_of(" \t") + 1));
    out += '\n';
  }
  return out;
}

void SetQueueColumn(int q, std::string_view entries) {
  for (int k = 0; k < game.rows; ++k) {
    game.inflow[q][k] = k < static_cast<int>(entries.size()) ? entries[k] - '0' : kNoColor;
  }
}

void RulesTest::SetUp() {
  ResetRecords();
  ResetFake();
}

void RulesTest::TearDown() {
  if (HasFailure()) std::printf("Calls the rules made:\n%s", FormatLog().c_str());
}
