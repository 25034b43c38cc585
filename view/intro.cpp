/*
 * Runs the opening demonstration on the real board records. PlayIntro resets the score, bubble set
 * and board, writes coloured strokes into the cells, then three times marks a shape, repaints,
 * waits and bursts it: yellow, blue, red. The marks travel through the selected flags and the
 * shared selection, which the painting and the burst read. Sleep paces it on the calling thread,
 * so the call returns after the splash step.
 */
#include "view/intro.h"

#include <algorithm>
#include <iterator>

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window.h"
#include "rules/board.h"
#include "rules/bubble_set.h"
#include "rules/collapse.h"
#include "rules/layout.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "view/board_paint.h"
#include "view/burst.h"
#include "view/header.h"
#include "view/main_window.h"
#include "view/turn_drawing.h"

namespace {

constexpr int kSplashX = 2;
constexpr int kSplashY = 60;
constexpr int kSplashCopyWidth = 196;  // larger than the picture: the copy clips to it
constexpr int kSplashCopyHeight = 141;

constexpr DWORD kFirstLookMs = 400;
constexpr DWORD kStepMs = 250;

constexpr int kRed = 3;
constexpr int kBlue = 0;
constexpr int kYellow = 4;

// A straight run of cells of one colour on the demonstration board.
struct Stroke {
  int color;
  int column, row;  // first cell
  int dc, dr;       // step to the next
  int length;
};
// clang-format off
constexpr Stroke kDemonstration[] = {
    {kRed, 1, 1, 0, 1, 5},    {kRed, 4, 1, 0, 1, 5}, {kRed, 2, 3, 1, 0, 2},  // H
    {kBlue, 6, 1, 0, 1, 5},                                               // I
    {kYellow, 1, 6, 1, 0, 6},                                             // underline
};
// clang-format on

void WriteDemonstration() {
  // The stroke {kRed, 2, 3, 1, 0, 2} fills (2, 3) and (3, 3), the bar of the H.
  for (const Stroke& stroke : kDemonstration) {
    for (int i = 0; i < stroke.length; ++i) {
      Cell& cell = CellAt(stroke.column + i * stroke.dc, stroke.row + i * stroke.dr);
      cell.color = stroke.color;
      cell.occupied = 1;
    }
  }
}

void ChooseBubbleSet() {
  const bool colorless = ColorDepth < kFullColorBits;
  settings.bubbleSet = colorless ? BubbleSet::Grayscale : BubbleSet::Colorful;
  settings.pulseEnabled = PulseFor(settings.bubbleSet);
}

void SizeBoard() {
  RECT client{};
  GetClientRect(MainWindow, &client);
  int height = client.bottom - client.top;
  if (runWords.feedsNewColumns) height -= kInflowAllowance;
  const int width = client.right - client.left;
  // Division drops a partial cell; the clamp turns a window smaller than the header into zero rows
  // and keeps indexes within kBoardEdge.
  game.rows = std::clamp((height - kHeaderHeight) / kCellSize, 0, kBoardEdge);
  game.columns = std::clamp((width - kSideAllowance) / kCellSize, 0, kBoardEdge);
}

// The underline: marked by place, with the count left at zero.
void MarkUnderline() {
  // The underline must stay the last stroke and horizontal, since dr is not applied here.
  const Stroke& line = kDemonstration[std::size(kDemonstration) - 1];
  for (int i = 0; i < line.length; ++i) CellAt(line.column + i * line.dc, line.row).selected = 1;
  selection.active = 1;
}

// The letters are found by colour, wherever the last collapse left them.
void MarkColor(int color) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      Cell& cell = CellAt(c, r);
      if (!cell.occupied || cell.color != color) continue;
      cell.selected = 1;
      ++selection.count;
    }
  }
  selection.active = 1;
}

// The order matters: the animation and BurstSelection need the marks, so ClearSelection comes
// last. A PaintBoard must have run before, as it loads the sheet that AnimateBurst selects.
void Burst(HDC dc, int color) {
  AnimateBurst(MainWindow, dc, color);
  BurstSelection();
  CollapseBoard();
  ClearSelection();
}

}  // namespace

void PlayIntro() {
  if (!MainWindow) return;
  sharedWords.IntroRunning = 1;
  {
    TurnDrawing scope;
    HDC dc = TurnDC();
    status.activeSlot = 0;
    Score() = 0;
    game.cellSize = kCellSize;
    game.style = GameStyle::Standard;
    ChooseBubbleSet();
    SizeBoard();
    ClearSelection();
    ClearBoard();
    // Carries out a pending repaint now, while the board is still empty.
    UpdateWindow(MainWindow);
    DrawScore(MainWindow, dc);
    DrawStyleName(MainWindow, dc);
    LayoutBoard();
    WriteDemonstration();

    PaintBoard(MainWindow, dc);
    Sleep(kFirstLookMs);
    MarkUnderline();
    PaintBoard(MainWindow, dc);
    Sleep(kStepMs);
    Burst(dc, kYellow);
    Sleep(kStepMs);
    MarkColor(kBlue);
    PaintBoard(MainWindow, dc);
    Sleep(kStepMs);
    Burst(dc, kBlue);
    Sleep(kStepMs);
    MarkColor(kRed);
    PaintBoard(MainWindow, dc);
    Sleep(kStepMs);
    Burst(dc, kRed);

    // Set before the drawing, so it holds even when the picture cannot be loaded.
    sharedWords.SplashShowing = 1;
    DrawSplash(dc);
  }
  sharedWords.IntroRunning = 0;
}

void DrawSplash(HDC dc) {
  HBITMAP splash = LoadBitmapW(GetModuleHandleW(nullptr), u"SPLASH");
  if (!splash) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory) {
    HGDIOBJ previous = SelectObject(memory, splash);
    BitBlt(dc, kSplashX, kSplashY, kSplashCopyWidth, kSplashCopyHeight, memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  DeleteObject(splash);
}
