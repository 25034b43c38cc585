/*
 * Turns the board in play into text and back, working on the shared game, board and selection
 * records. FormatBoard writes colours but no marks, so a marked board does not survive the round
 * trip. ParseBoard also reads marks; it runs ForEachLine twice, first to check and then to store,
 * so that rejected text changes no record.
 */
#include "rules/board_text.h"

#include <algorithm>

#include "rules/records.h"

namespace {

constexpr char kEmptyMark = '.';
constexpr char kFirstColor = '0';
constexpr char kFirstMarked = 'A';

std::string_view Trim(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  // The suffix goes first because last indexes the uncut line: in " 01\r" it is 2, and 4 - 2 - 1 =
  // 1 character is dropped.
  line.remove_suffix(line.size() - last - 1);
  line.remove_prefix(first);
  return line;
}

bool InRange(char ch, char first) { return ch >= first && ch < first + kColorCount; }

bool ValidCell(char ch) {
  return ch == kEmptyMark || InRange(ch, kFirstColor) || InRange(ch, kFirstMarked);
}

// Calls each(row, line) for every non-blank line; stops at the first false.
template <typename Each>
bool ForEachLine(std::string_view text, Each each) {
  int row = 0;
  while (!text.empty()) {
    // A last line without a newline gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(std::string_view(text.data(), end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    if (!each(row++, line)) return false;
  }
  return true;
}

}  // namespace

// Returns the full length even when out is too small: a result of out.size() or more means the
// text was cut and has no terminating null.
std::size_t FormatBoard(std::span<char> out) {
  std::size_t length = 0;
  auto put = [&](char ch) {
    if (length < out.size()) out[length] = ch;
    ++length;
  };
  for (int r = 0; r < game.rows; ++r) {
    for (int c = 0; c < game.columns; ++c) {
      const Cell& cell = CellAt(c, r);
      put(cell.occupied ? static_cast<char>(kFirstColor + cell.color) : kEmptyMark);
    }
    put('\n');
  }
  if (length < out.size()) out[length] = '\0';
  return length;
}

bool ParseBoard(std::string_view text) {
  int columns = 0;
  int rows = 0;
  const bool valid = ForEachLine(text, [&](int row, std::string_view line) {
    if (row == 0) columns = static_cast<int>(line.size());
    rows = row + 1;
    if (static_cast<int>(line.size()) != columns || columns > kBoardEdge || rows > kBoardEdge)
      return false;
    for (char ch : line) {
      if (!ValidCell(ch)) return false;
    }
    return true;
  });
  // Blank text passes the check without a single row, so it is refused here.
  if (!valid || rows == 0) return false;
  game.columns = columns;
  game.rows = rows;
  for (Cell& cell : board.cells) cell = {kNoColor, cell.x, cell.y, 0, 0};
  selection = {};
  ForEachLine(text, [](int row, std::string_view line) {
    for (int c = 0; c < static_cast<int>(line.size()); ++c) {
      if (line[c] == kEmptyMark) continue;
      Cell& cell = CellAt(c, row);
      cell.selected = InRange(line[c], kFirstMarked) ? 1 : 0;
      // 'C' gives a marked bubble of colour 2, '2' an unmarked one.
      cell.color = line[c] - (cell.selected ? kFirstMarked : kFirstColor);
      cell.occupied = 1;
      selection.count += cell.selected;
    }
    return true;
  });
  selection.active = selection.count >= 2 ? 1 : 0;
  // Five marked cells give 5 * 4 = 20; a single one gives 0 and leaves the selection inactive.
  selection.value = selection.count * (selection.count - 1);
  return true;
}
