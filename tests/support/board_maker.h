// Boards for the program's tests, as the text the harness stores.
#pragma once
#include <string>

// A board of the size on which no two neighbours share a colour, except
// one pair: the cell (column, row) and the cell under it (above it on the
// last row). Its only move is that pair.
std::string OnePairBoard(int columns, int rows, int column, int row);
