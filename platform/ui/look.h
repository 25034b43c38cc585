// Inside the layer only: the one look of the shell's bars, menus, dialogs and
// controls (white ground, black one-pixel frames, a sans face) and the few
// drawing strokes they are all made of.
#pragma once
#include <string_view>
#include "platform/wintypes.h"

namespace look {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kGrayInk = RGB(128, 128, 128);  // grayed menu items
constexpr COLORREF kAccent = RGB(0, 0, 160);       // the question icon

constexpr int kBarHeight = 26;  // the menu bar strip and a dialog's title strip
constexpr int kScreenWidth = 240;

enum class Font { Normal, Bold };

// The platform's dialog font: "Tahoma" as fontconfig matches it (DejaVu Sans
// where Tahoma is missing) at kDialogFontPixels; made once, kept for the run.
constexpr LONG kDialogFontPixels = 12;
HFONT UiFont(Font which);
// Makes both and their glyphs now (InitCommonControlsEx, before any window),
// so that no drawing of the shell's text ever loads the text library.
void PrepareUiFonts();
HFONT MakeFont(LPCWSTR face, LONG pixels, LONG weight);

// Strokes. Rectangles are exclusive on the right and at the bottom.
void FillBox(HDC dc, const RECT& box, COLORREF color);
void FrameBox(HDC dc, const RECT& box, int thickness, COLORREF color);
void DrawFocusMark(HDC dc, const RECT& box);  // dotted one-pixel frame
enum class Arrow { Left, Right };
void DrawArrow(HDC dc, const RECT& box, Arrow way, COLORREF color);
// Text in a box by DT_* format (single line), transparent over what is there.
void DrawTextIn(HDC dc, std::u16string_view text, const RECT& box, UINT format, HFONT font,
                COLORREF color);
int TextWidth(HDC dc, std::u16string_view text, HFONT font);
int LineHeight(HDC dc, HFONT font);

// The strip with a window's title at the top of every dialog.
void DrawTitleStrip(HDC dc, int width, std::u16string_view title);

std::u16string_view View(LPCWSTR text);  // empty for null

}  // namespace look
