// The view's bitmaps and off-screen surfaces, and their making and release.
#pragma once

#include "platform/wintypes.h"
#include "rules/records.h"

// A sheet is selected into SpriteDC by each drawing operation that reads it;
// SpriteDC never owns one.
extern HBITMAP SpriteSheet;  // the chosen bubble set
extern HBITMAP PulseSheet;   // the smaller bubbles of the pulse
extern HDC SpriteDC;
extern HDC BackBuffer;              // keeps the pixels under the score bubble
extern HBITMAP BackBufferBitmap;    // 320 x 320, selected in BackBuffer for its whole life
extern HBITMAP BackBufferPrevious;  // what BackBufferBitmap replaced in BackBuffer
extern HDC FocusDC;                 // where the still focus cell is composed
extern HBITMAP FocusBitmap;         // one cell

constexpr int kBackBufferEdge = 320;

// The sprite sheet: rows of five cell-sized tiles (plain bubbles, then the
// two burst frames), then a row of five small bubbles of a fixed pitch.
constexpr int kSmallTile = 14;  // pitch and edge of the small-bubble tiles
constexpr int kSmallRowY = 60;  // where the small bubbles start
constexpr int kSheetWidth = kColorCount * kCellSize;
constexpr int kSheetHeight = kSmallRowY + kSmallTile;
static_assert(kSmallRowY == 3 * kCellSize && kColorCount * kSmallTile <= kSheetWidth);

// Paints a box of a surface white, as under every bubble and number.
void FillWhite(HDC dc, const RECT& box);

// At window creation: the BackBuffer with its bitmap, and the SpriteDC.
void CreateViewSurfaces(HWND window);
// At window destruction: every surface and sheet, each handle cleared.
void ReleaseViewSurfaces();
// On a change of bubble set: SpriteDC and both sheets, loaded again on next use.
void ReleaseBubbleSets();
