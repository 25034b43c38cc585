// One action on one cell: a tap on the board or the action key on the
// cursor cell.
#pragma once

// The first action on a group marks it and shows its value; an action on
// the marked group bursts it; an action elsewhere only takes the mark away.
// After every action a board without a move ends the game.
void HandleCellAction(int column, int row);
