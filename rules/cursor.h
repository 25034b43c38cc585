// The keyboard's focus cell: moved from bubble to bubble, wrapping over
// empty cells, and settled on a bubble after a burst.
#pragma once

constexpr int kSettle = 0;       // from the cursor rightwards, each column from its row down
constexpr int kCursorLeft = 37;  // the direction keys' virtual-key codes
constexpr int kCursorUp = 38;
constexpr int kCursorRight = 39;
constexpr int kCursorDown = 40;

// Moves the cursor in the direction; any other value moves nothing. With
// redraw set, a marked group is taken away and the former and the new focus
// cells are drawn.
void MoveCursor(int direction, bool redraw);

// Prepares a resumed game: feeding flag, no marks, the cursor in the middle
// of the board or on the first bubble the settle search finds from there.
void CenterCursor();
