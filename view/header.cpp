/*
 * Draws the score, the style name and the rule on a DC the caller supplies. Each function reads
 * the client area afresh, so none depends on another having run. The text functions create their
 * font for the call and delete it again, and they leave the text colour black.
 */
#include "view/header.h"

#include <cstdint>

#include "platform/gdi.h"
#include "platform/shell_ui.h"
#include "platform/window.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/style_names.h"
#include "view/main_window.h"
#include "view/surfaces.h"
#include "view/text.h"
#include "view/turn_drawing.h"

namespace {

constexpr int kCommandBarId = 40;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr WCHAR kScoreLabel[] = u"Score:";
constexpr int kLabelX = 10;
constexpr int kNumberLeft = 56;  // the number's box and text origin
constexpr int kNumberRight = 95;
constexpr int kBoxHeight = 15;
constexpr int kStyleBoxLeft = 112;
constexpr int kStyleGap = 10;  // between the name and the right edge
constexpr int kRuleY = 16;

// The height of the window's command bar; 0 for the main window, whose
// menu bar sits at the bottom of the screen.
int CommandBarOffset(HWND window) { return CommandBar_Height(GetDlgItem(window, kCommandBarId)); }

RECT ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// Counts the units before the terminating zero; text must not be null.
UINT Length(LPCWSTR text) {
  UINT n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

void DrawScore(HWND window, HDC dc) {
  const RECT client = ClientOf(window);
  const int h = CommandBarOffset(window);
  HFONT bold = CreateTahoma(dc, kHeaderPoints, FW_BOLD);
  HGDIOBJ previous = SelectObject(dc, bold);
  SetTextColor(dc, kBlue);
  ExtTextOutW(dc, client.left + kLabelX, client.top + h, 0, nullptr, kScoreLabel,
              Length(kScoreLabel), nullptr);
  // The font has to leave the DC before it is deleted. Restoring the earlier one here also sets
  // the font for the number below.
  SelectObject(dc, previous);
  DeleteObject(bold);
  SetTextColor(dc, kBlack);

  DecimalText number;
  const int length = FormatDecimal(Score(), number);
  // Without the blanking, a drop from 1000 to 0 would leave old digits standing beside the new
  // one.
  FillWhite(dc, {client.left + kNumberLeft, client.top + h, client.left + kNumberRight,
                 client.top + h + kBoxHeight});
  // One pixel above the label, in the DC's own font.
  ExtTextOutW(dc, client.left + kNumberLeft, client.top + h - 1, 0, nullptr, number,
              static_cast<UINT>(length), nullptr);
}

void DrawStyleName(HWND window, HDC dc) {
  // With no game in progress the strip names the style set for the next game.
  const GameStyle style = status.gameInProgress ? game.style : settings.nextStyle;
  LPCWSTR name = StyleName(static_cast<int32_t>(style));
  const int length = static_cast<int>(Length(name));
  const RECT client = ClientOf(window);
  FillWhite(dc, {client.left + kStyleBoxLeft, client.top, client.right, client.top + kBoxHeight});

  HFONT semibold = CreateTahoma(dc, kHeaderPoints, FW_SEMIBOLD);
  HGDIOBJ previous = SelectObject(dc, semibold);
  SIZE extent{};
  GetTextExtentExPointW(dc, name, length, 0, nullptr, nullptr, &extent);
  SetTextColor(dc, kBlue);
  // Aligned right by the measured width: with the right edge at 240 and a name 50 pixels wide, the
  // text starts at 240 - 50 - 10 = 180.
  ExtTextOutW(dc, client.right - extent.cx - kStyleGap, client.top, 0, nullptr, name,
              static_cast<UINT>(length), nullptr);
  SetTextColor(dc, kBlack);
  SelectObject(dc, previous);
  DeleteObject(semibold);
}

void DrawHeaderRule(HWND window, HDC dc) {
  const RECT client = ClientOf(window);
  // With no command bar and a client top of 0 the rule lies at y = 16, clear of the text boxes,
  // which end at 15, so redrawing those leaves it whole.
  const LONG y = client.top + CommandBarOffset(window) + kRuleY;
  const POINT rule[2] = {{0, y}, {client.right, y}};
  Polyline(dc, rule, 2);
}

// For callers that hold no DC: draws for the main window on the one DrawOnTurnDC passes in.
void DrawScore() {
  DrawOnTurnDC([](HDC dc) { DrawScore(MainWindow, dc); });
}
