// The application shell: the program's entry point, its main window, the
// dispatch of messages and commands, input, paint and the pulse timer, the
// menu bar and the dialog frame, About and help.
#pragma once
#include "platform/windows.h"
#include "resources/resource_ids.h"  // commands, menu bars and dialogs

// Start-up and shutdown.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
int InitApplication(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
void ResetRuntimeState();
LRESULT OnCreate(HWND window);
LRESULT OnDestroy(HWND window);

// Dispatch.
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnSettingChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnKillFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnSetFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnExit(HWND window, int command, HWND control, int notification);

// Input.
LRESULT OnTap(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnKeyDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// F10 and the Menu key, F2, Ctrl+N, Ctrl+Z and Ctrl+Q; false for any other key.
bool HandleDesktopKey(HWND window, UINT key);

// Paint and the pulse timer.
LRESULT OnPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Menu bar commands; the dialog frame is records/dialog_frame.h.
LRESULT OnNewGame(HWND window, int command, HWND control, int notification);
LRESULT OnOptions(HWND window, int command, HWND control, int notification);
LRESULT OnStatistics(HWND window, int command, HWND control, int notification);

// About and help.
LRESULT OnAbout(HWND window, int command, HWND control, int notification);
BOOL AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shell state.
extern HINSTANCE ModuleInstance;  // the source of every resource
extern HWND MenuBar;              // the main window's menu bar; null without one
extern int32_t firstActivation;   // 1 until start-up has chosen what to show first

constexpr UINT kPulsePeriod = 142;  // milliseconds
