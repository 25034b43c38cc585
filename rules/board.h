// Emptying cells, and the one way a bubble moves from cell to cell.
#pragma once

// Empties all 256 cells and the whole undo snapshot; x and y stay.
void ClearBoard();

// Empties one cell; its mark and its pixel origin stay.
void EmptyCell(int column, int row);

// Moves the bubble of one cell into an empty cell and draws both at once:
// the bubble at its new place, then the old place as an empty square.
// Marks do not travel with the bubble.
void MoveBubble(int fromColumn, int fromRow, int toColumn, int toRow);

// The cell lies inside the board in play.
bool InPlay(int column, int row);
