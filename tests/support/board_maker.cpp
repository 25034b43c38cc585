/*
 * Builds the board from a repeating colour pattern, then gives one cell its neighbour's colour.
 */
#include "tests/support/board_maker.h"

std::string OnePairBoard(int columns, int rows, int column, int row) {
  // A step right adds 1 and a step down 2, modulo 5, so neighbours differ.
  auto color = [](int c, int r) { return (c + 2 * r) % 5; };
  const int partnerRow = row + 1 < rows ? row + 1 : row - 1;
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool partner = c == column && r == partnerRow;
      text += static_cast<char>('0' + (partner ? color(column, row) : color(c, r)));
    }
    text += '\n';
  }
  return text;
}
