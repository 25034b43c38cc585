// Inside the layer only: the layout of a message box, centred on the work
// area: the title strip, the icon and the wrapped text side by side, and
// the buttons in a row under them.
#pragma once
#include <string_view>
#include "platform/wintypes.h"

constexpr int kMaxBoxButtons = 2;

struct MessageBoxLayout {
  RECT frame;  // on the screen
  RECT icon;   // the rest in the box's client area; empty without an icon
  RECT text;
  RECT buttons[kMaxBoxButtons];
  int lineCount;
};

MessageBoxLayout LayoutMessageBox(HDC dc, std::u16string_view text, bool withIcon, int buttonCount,
                                  RECT workArea);
void DrawQuestionIcon(HDC dc, const RECT& box);
