// Taps and keys. Both roads end in HandleCellAction, so a tap on a cell and
// the action key on the same cell do exactly the same thing.
#include "rules/cursor.h"
#include "rules/layout.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "rules/turn.h"
#include "shell/shell.h"
#include "view/main_window.h"
#include "view/turn_drawing.h"

namespace {

struct CellHit {
  bool onBoard;
  int column;
  int row;
};

// The reverse of the layout, with C's truncating division: a tap in the
// margin left of the board, less than a cell from it, still maps to column 0.
CellHit CellUnder(int x, int y) {
  RECT client{};
  GetClientRect(MainWindow, &client);
  const BoardOrigin origin =
      BoardOriginFor(ClientRect{client.left, client.top, client.right, client.bottom});
  const int size = game.cellSize;
  const int dy = y - origin.y0 - kHeaderHeight;
  if (dy < 0 || dy > game.rows * size) return {false, 0, 0};
  const int row = dy / size;
  const int column = (x - origin.x0) / size;
  if (column < 0 || column >= game.columns || row >= game.rows) return {false, 0, 0};
  return {true, column, row};
}

// A tap off the board only drops a marked group.
void DropSelection() {
  if (selection.active != 1) return;
  TurnDrawing drawing;
  RestoreScoreBubbleArea();
  RedrawSelection();
  ClearSelection();
}

struct KeyEntry {
  UINT key;
  void (*action)(UINT key);
};

void ActOnCursor(UINT) {
  TurnDrawing drawing;
  HandleCellAction(cursor.column, cursor.row);
}
void MoveCursorWithKey(UINT key) {
  TurnDrawing drawing;
  MoveCursor(static_cast<int>(key), true);
}
// Escape takes a mark away, as a tap off the board does.
void DropMark(UINT) { DropSelection(); }

constexpr KeyEntry KeyTable[] = {
    {VK_RETURN, ActOnCursor},      {VK_LEFT, MoveCursorWithKey}, {VK_UP, MoveCursorWithKey},
    {VK_RIGHT, MoveCursorWithKey}, {VK_DOWN, MoveCursorWithKey}, {VK_ESCAPE, DropMark},
};

}  // namespace

LRESULT OnTap(HWND, UINT, WPARAM, LPARAM lParam) {
  if (GetActiveWindow() != MainWindow) return 0;
  if (status.gameInProgress == 0) {
    PlayCue(SoundCue::Refusal);
    return 0;
  }
  // Both coordinates are unsigned 16-bit client coordinates.
  const int x = LOWORD(static_cast<uintptr_t>(lParam));
  const int y = HIWORD(static_cast<uintptr_t>(lParam));
  const CellHit hit = CellUnder(x, y);
  if (!hit.onBoard) {
    DropSelection();
    return 0;
  }
  TurnDrawing drawing;
  HandleCellAction(hit.column, hit.row);
  return 0;
}

// Keys are not refused while a dialog is up: they reach the main window only
// while it has the keyboard focus. Auto-repeat acts like fresh presses. The
// desktop's command keys act with or without a game.
LRESULT OnKeyDown(HWND window, UINT, WPARAM wParam, LPARAM) {
  if (HandleDesktopKey(window, static_cast<UINT>(wParam))) return 0;
  if (status.gameInProgress == 0) return 0;
  for (const KeyEntry& entry : KeyTable) {
    if (entry.key == wParam) {
      entry.action(entry.key);
      break;
    }
  }
  return 0;
}
