// What the rules and the records ask of the shell, on the main window.
#include "records/end_game.h"
#include "records/view_requests.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "shell/shell.h"
#include "view/header.h"
#include "view/main_window.h"

ClientRect MainClientRect() {
  RECT client{};
  GetClientRect(MainWindow, &client);
  return {client.left, client.top, client.right, client.bottom};
}

void RepaintMainWindow() { InvalidateRect(MainWindow, nullptr, FALSE); }

void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

int32_t NewSeed() { return static_cast<int32_t>(Random()); }

// A game that has ended needs no pulse until the next one starts.
void EndGame() {
  EndGame(MainWindow);
  if (status.gameInProgress == 0) StopPulseTimer();
}

void DrawStyleName() {
  HDC dc = GetDC(MainWindow);
  DrawStyleName(MainWindow, dc);
  ReleaseDC(MainWindow, dc);
}
