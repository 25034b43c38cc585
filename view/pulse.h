// The focus pulse: the cursor's bubble shrinking and growing in place.
#pragma once

#include "platform/wintypes.h"

constexpr UINT kPulseTimerId = 100;

// One step of the pulse state: down by 2 to 10, then up by 2 to the rest size.
void StepPulse();

// The main window's timer handler: steps the pulse and redraws the focus
// cell, only while the main window is active and a game is in progress.
int PulseTick(HWND window, UINT timerId);
