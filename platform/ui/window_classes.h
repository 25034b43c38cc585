// Inside the layer only: the window classes of the shell's windows.
#pragma once
#include "platform/wintypes.h"

inline constexpr LPCWSTR kDialogClass = u"Dialog";
inline constexpr LPCWSTR kMenuBarClass = u"menu_worker";
inline constexpr LPCWSTR kPopupMenuClass = u"PopupMenu";

// Registers every class once; later calls do nothing.
void EnsureUiClasses();

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
