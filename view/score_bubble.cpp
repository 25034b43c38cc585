/*
 * Draws the marked group's value in a disc near the group and can put the covered pixels back.
 * DrawScoreBubble takes the position from the first marked cell, the size from the value and the
 * tint from the given cell. It shares ScoreBubbleRect and the BackBuffer with
 * RestoreScoreBubbleArea, which copies back what the last saving draw kept, so the save has to
 * precede the disc.
 */
#include "view/score_bubble.h"

#include <cstdint>
#include <iterator>

#include "platform/gdi.h"
#include "resources/bubble_hues.h"
#include "rules/board.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "view/main_window.h"
#include "view/surfaces.h"
#include "view/text.h"
#include "view/turn_drawing.h"

RECT ScoreBubbleRect{};

namespace {

constexpr LONG kMinLeft = 2;
constexpr LONG kMinTop = 18;  // just below the header rule

// TintOf checks a colour against kColorCount before asking for its hue, so both counts must agree.
static_assert(kColorCount == kBubbleHueCount);

struct DiameterStep {
  uint32_t upTo;  // largest value of the step
  int diameter;
};
// Ascending, as the first match wins: 99 gives 25, 100 gives 30, 1000 gives 35.
constexpr DiameterStep kDiameters[] = {{99, 25}, {999, 30}, {UINT32_MAX, 35}};

COLORREF TintOf(int32_t color) {
  if (color < 0 || color >= kColorCount) return RGB(255, 255, 255);
  const BubbleRgb tint = BubbleTint(color);
  return RGB(tint.r, tint.g, tint.b);
}

struct Place {
  int column, row;
};

// The first marked cell, rows from the top, each row from the left.
bool FirstSelected(Place& place) {
  for (int r = 0; r < game.rows; ++r) {
    for (int c = 0; c < game.columns; ++c) {
      if (CellAt(c, r).selected) {
        place = {c, r};
        return true;
      }
    }
  }
  return false;
}

LONG AtLeast(LONG value, LONG floor) { return value < floor ? floor : value; }

// The circle, white with its rim on a display without colour.
void DrawDisc(HDC dc, const RECT& square, int32_t color) {
  const bool tinted = ColorDepth >= kFullColorBits;
  HBRUSH brush =
      tinted ? CreateSolidBrush(TintOf(color)) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  HGDIOBJ previous = SelectObject(dc, brush);
  Ellipse(dc, square.left, square.top, square.right, square.bottom);
  SelectObject(dc, previous);
  // The stock brush belongs to the system; the created one is deleted once it is out of the DC.
  if (tinted) DeleteObject(brush);
}

}  // namespace

int ScoreBubbleDiameter(int32_t value) {
  // A negative value becomes a huge unsigned one and gets the largest disc.
  const uint32_t v = static_cast<uint32_t>(value);
  for (const DiameterStep& step : kDiameters) {
    if (v <= step.upTo) return step.diameter;
  }
  return kDiameters[std::size(kDiameters) - 1].diameter;
}

void DrawScoreBubble(HWND window, HDC dc, int column, int row, bool saveBackground) {
  if (!window || window != MainWindow) return;
  Place anchor{};
  if (!FirstSelected(anchor)) return;
  // The caller's cell affects just the colour; the label's place comes from the anchor either way.
  if (column < 0 && row < 0) {
    column = anchor.column;
    row = anchor.row;
  }
  DecimalText text;
  const int length = FormatDecimal(selection.value, text);
  ScoreBubbleRect = {};
  const int32_t color = InPlay(column, row) ? CellAt(column, row).color : kNoColor;

  HFONT font = CreateTahoma(dc, kLabelPoints, 0);
  HGDIOBJ previousFont = SelectObject(dc, font);
  const int d = ScoreBubbleDiameter(selection.value);
  const Cell& corner = CellAt(anchor.column, anchor.row);
  // With the corner cell at (30, 38) and a diameter of 25, left is 5 and top would be 13, so it is
  // raised to 18.
  const LONG left = AtLeast(corner.x - d, kMinLeft);
  const LONG top = AtLeast(corner.y - d, kMinTop);
  // Kept at the buffer's origin, where the restore reads it.
  if (saveBackground && BackBuffer) BitBlt(BackBuffer, 0, 0, d, d, dc, left, top, SRCCOPY);
  const RECT square{left, top, left + d, top + d};
  DrawDisc(dc, square, color);
  ScoreBubbleRect = square;

  // Lets the disc's tint show behind the digits.
  SetBkMode(dc, TRANSPARENT);
  RECT textBox{left + 1, top, left + d, top + d};
  // DT_VCENTER centres only a single line; the value is one.
  DrawTextW(dc, text, length, &textBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previousFont);
  DeleteObject(font);
}

void RestoreScoreBubbleArea(HWND, HDC dc) {
  if (!BackBuffer) return;
  const RECT& r = ScoreBubbleRect;
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BackBuffer, 0, 0, SRCCOPY);
}

void DrawScoreBubble(int column, int row, bool saveBackground) {
  DrawOnTurnDC([&](HDC dc) { DrawScoreBubble(MainWindow, dc, column, row, saveBackground); });
}

void RestoreScoreBubbleArea() {
  DrawOnTurnDC([](HDC dc) { RestoreScoreBubbleArea(MainWindow, dc); });
}
