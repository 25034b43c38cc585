// The sideways shift of the Shifter and MegaShift styles.
#pragma once

constexpr int kShiftPauseMs = 250;  // once, before the first slide of a shift

// Slides the bubbles of every row, top to bottom, into the row's rightmost
// cells, keeping their order; pauses once before the first slide, not at
// all when nothing slides.
void ShiftRowsRight();
