// Inside the window manager only: the rectangles a present hands to the
// backend, built row by row from the spans of pixels that differ from the
// last present. Every pixel presented is scaled and sent to the display,
// and a rectangle more costs it about what a hundred pixels do, so a span
// joins a rectangle only while the rectangle then holds little more than
// the pixels that changed in it.
#pragma once
#include <span>

#include "platform/wintypes.h"

// Starts the rectangles of a present.
void BeginChangedRects();
// A span of row y, from left to right, that differs. Rows come in order
// within one area; the spans of a row from left to right.
void AddChangedSpan(LONG y, LONG left, LONG right);
// Ends an area whose rows were all given.
void EndChangedArea();
// The rectangles of this present, each pixel that differs in one of them.
std::span<const RECT> ChangedRects();
