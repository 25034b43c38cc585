// The demonstration played at a start without a game to resume, and the
// title picture it leaves on the screen.
#pragma once

#include "platform/wintypes.h"

// Spells H and I above an underline, bursts the three shapes with the real
// rules, and ends with the splash over the empty board.
void PlayIntro();

// The "SPLASH" picture at (2, 60); nothing when it cannot be loaded.
void DrawSplash(HDC dc);
