// The burst frame over the marked group, its pop, and the pause that shows it.
#pragma once

#include "platform/wintypes.h"

constexpr int kBurstPauseMs = 200;

// The window is not used; color is the group's, 0..4.
void AnimateBurst(HWND window, HDC dc, int color);
