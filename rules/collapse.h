// The burst of the marked group and the collapse of the board after it.
#pragma once

// Empties every marked cell and draws it empty; the marks and the
// selection's count stay for the score.
void BurstSelection();

// Lets the bubbles fall, closes empty columns toward the right and then runs
// the style's own phases: shift, inflow, second shift. Every move is drawn
// as it is made.
void CollapseBoard();
