// Where each message of the main window goes: two constant tables, searched
// from the first entry, the first match winning. Every handler returns 0.
#include <span>

#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "rules/undo.h"
#include "shell/shell.h"
#include "view/main_window.h"
#include "view/pulse.h"
#include "view/turn_drawing.h"

namespace {

using MessageHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using CommandHandler = LRESULT (*)(HWND, int, HWND, int);

struct MessageEntry {
  UINT message;
  MessageHandler handler;
};
struct CommandEntry {
  int command;
  CommandHandler handler;
};

LRESULT Swallow(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT OnCreateMessage(HWND window, UINT, WPARAM, LPARAM) { return OnCreate(window); }
LRESULT OnTimer(HWND window, UINT, WPARAM wParam, LPARAM) {
  return PulseTick(window, static_cast<UINT>(wParam));
}
LRESULT OnUndo(HWND, int, HWND, int) {
  TurnDrawing drawing;
  UndoLastBurst();
  return 0;
}

constexpr MessageEntry MessageTable[] = {
    {WM_CREATE, OnCreateMessage},
    {WM_COMMAND, OnCommand},
    {WM_PAINT, OnPaint},
    {WM_SIZE, Swallow},  // the board is laid out again only by a new game
    {WM_SETTINGCHANGE, OnSettingChange},
    {WM_HIBERNATE, Swallow},
    {WM_ACTIVATE, Swallow},
    {WM_LBUTTONDOWN, OnTap},
    {WM_KEYDOWN, OnKeyDown},
    {WM_HELP, OnHelp},
    {WM_TIMER, OnTimer},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_SETFOCUS, OnSetFocus},
};
static_assert(std::size(MessageTable) == 13);

// clang-format off
constexpr CommandEntry CommandTable[] = {
    {Command::About, OnAbout},
    {Command::New, OnNewGame},
    {Command::Options, OnOptions},
    {Command::Statistics, OnStatistics},
    {Command::Undo, OnUndo},
    {Command::Exit, OnExit},
};
// clang-format on
static_assert(std::size(CommandTable) == 6);

}  // namespace

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) return OnDestroy(window);
  for (const MessageEntry& entry : MessageTable) {
    if (entry.message == message) return entry.handler(window, message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The notification code is passed on but never examined: a command counts
// the same from the menu, the menu bar or anywhere else.
LRESULT OnCommand(HWND window, UINT, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  for (const CommandEntry& entry : CommandTable) {
    if (entry.command == command) return entry.handler(window, command, control, notification);
  }
  return 0;
}

// Raising or lowering the input panel, among other changes, drops a marked group.
LRESULT OnSettingChange(HWND window, UINT, WPARAM, LPARAM) {
  if (selection.active == 0 || window != MainWindow) return 0;
  TurnDrawing drawing;
  RestoreScoreBubbleArea();
  RedrawSelection();
  ClearSelection();
  return 0;
}

LRESULT OnKillFocus(HWND, UINT, WPARAM, LPARAM) {
  StopPulseTimer();
  return 0;
}

LRESULT OnSetFocus(HWND, UINT, WPARAM, LPARAM) {
  StartPulseTimer();
  return 0;
}

LRESULT OnExit(HWND window, int, HWND, int) {
  SendMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}
