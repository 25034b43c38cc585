// Where the program's buttons and menu items lie on the logical screen,
// for the tests and tools that play it.
#pragma once

#include "platform/wintypes.h"

// Points of the logical screen: the main menu bar's buttons, and the items
// of the game's menu above it (Undo, New Game, -, Statistics, Options, -,
// About, Exit), and the two buttons of a dialog's menu bar.
constexpr POINT kNewButton{12, 281};
constexpr POINT kMenuButton{70, 281};
constexpr int kMenuTop = 268 - (1 + 6 * 20 + 2 * 7 + 1);
constexpr POINT MenuItem(int index, int separatorsBefore) {
  return {kMenuButton.x, kMenuTop + 1 + index * 20 + separatorsBefore * 7 + 10};
}
constexpr POINT kUndoItem = MenuItem(0, 0);
constexpr POINT kNewGameItem = MenuItem(1, 0);
constexpr POINT kStatisticsItem = MenuItem(2, 1);
constexpr POINT kOptionsItem = MenuItem(3, 1);
constexpr POINT kAboutItem = MenuItem(4, 2);
constexpr POINT kExitItem = MenuItem(5, 2);
// A dialog's menu bar: "Done", then "New" or "Reset".
constexpr POINT kDoneButton{12, 281};
constexpr POINT kSecondBarButton{80, 281};
