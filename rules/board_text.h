// The board as text, one row a line, one character a cell: '.' empty,
// '0'..'4' a bubble, 'A'..'E' a bubble of colour 0..4 that is marked. Used
// by the tests' fixtures and the command-line player; never during play.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Writes the board in play as text, each row ended by '\n', NUL-ended when
// there is room; the colours only, marked or not. Returns the characters the whole picture needs,
// without the NUL; a shorter buffer gets as much as fits.
std::size_t FormatBoard(std::span<char> out);

// Makes the board the picture: columns and rows from its size (lines may be
// indented; blank lines are skipped), every other cell of the array empty,
// and the marked cells the selection, active when they are two or more.
// Returns false, changing nothing, on a picture that is not a rectangle of
// at most 16 x 16 cells of '.', '0'..'4' and 'A'..'E'.
bool ParseBoard(std::string_view text);
