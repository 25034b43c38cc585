// Marking the group of a cell, and the test for a move left on the board.
#pragma once

// Marks the connected group of the cell's colour and has the view outline
// each marked cell as its exploration finishes (post-order, the tapped cell
// last). A bubble without a neighbour of its colour is left unmarked.
// The cell must hold a bubble and nothing may be marked.
void SelectGroup(int column, int row);

// Unmarks every cell in play and zeroes the selection.
void ClearSelection();

// value := count * (count - 1).
void UpdateSelectionValue();

// Some pair of orthogonal neighbours in play holds one colour.
bool HasMoves();
