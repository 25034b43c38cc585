// Starting a game: sizing the board to the window, filling it from the
// game's seed until a move exists, and preparing the columns that feed in.
#pragma once

// Starts a new game of Settings.nextStyle over the main window and saves it.
// Does not repaint; the caller invalidates the window.
void NewGame();

// Fills the board in play with random bubbles, column by column, top to
// bottom; the undo snapshot gets the same, and the cells are laid out.
void FillBoard();

// Fills all 25 prepared columns and resets the queue position.
void PrepareInflow();
