// Buttons: the auto check box, which toggles itself, and the push button of
// message boxes. Both act on a tap and on Space when focused; a push button
// on Enter too (a dialog's Enter otherwise chooses its Done).
#include <algorithm>
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/look.h"
#include "platform/window.h"

namespace {

// DrawTick's offsets are fixed for this size: the tick covers columns 2 to 8 and rows 2 to 7 of
// the square's 0 to 10, clear of the one-pixel frame.
constexpr int kBoxSize = 11;  // the check box's square, pixels

// A tick of two strokes, each two pixels thick, inside the square.
void DrawTick(HDC dc, LONG left, LONG top) {
  // The short stroke falls through columns 2 to 4, its top edge going from row 4 to row 6.
  for (LONG i = 0; i < 3; ++i)
    look::FillBox(dc, {left + 2 + i, top + 4 + i, left + 3 + i, top + 6 + i}, look::kInk);
  // The long stroke rises through columns 5 to 8, its top edge going from row 5 to row 2.
  for (LONG i = 0; i < 4; ++i)
    look::FillBox(dc, {left + 5 + i, top + 5 - i, left + 6 + i, top + 7 - i}, look::kInk);
}

// PaintControl's callback: check state, label and focus are read afresh at each paint, so code
// that changes one of them just invalidates the window.
void DrawButton(HWND window, HDC dc, const RECT& box) {
  const ControlRecord* control = FindControl(window);
  // A window has no record until CreateControl has registered it, and none after FreeControl;
  // nothing is drawn then.
  if (!control) return;
  WCHAR text[kMaxLabelChars];
  const int length = ControlText(window, text);
  const std::u16string_view label{text, static_cast<size_t>(length)};
  const HFONT font = DialogFontOf(control->dialog);
  const bool focused = GetFocus() == window;
  if (control->kind == ControlKind::CheckBox)
    DrawCheckBox(dc, box, label, control->checked == BST_CHECKED, focused, font);
  else DrawPushButton(dc, box, label, (control->style & 0x0F) == BS_DEFPUSHBUTTON, focused, font);
}

// The state flips before the notification, so a dialog procedure that sends BM_GETCHECK while
// handling BN_CLICKED gets the new value.
void Toggle(ControlRecord& control) {
  control.checked = control.checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  InvalidateRect(control.window, nullptr, FALSE);
  Notify(control, BN_CLICKED);
}

// What a tap or the action key does.
void Press(ControlRecord& control) {
  if (control.kind == ControlKind::CheckBox) Toggle(control);
  else Notify(control, BN_CLICKED);
}

}  // namespace

void DrawCheckBox(HDC dc, const RECT& box, std::u16string_view text, bool checked, bool focused,
                  HFONT font) {
  look::FillBox(dc, box, look::kPaper);
  // Centres the square: in a box 20 high, (20 - 11) / 2 puts it 4 pixels down.
  const LONG top = box.top + (box.bottom - box.top - kBoxSize) / 2;
  const RECT square{box.left + 1, top, box.left + 1 + kBoxSize, top + kBoxSize};
  look::FrameBox(dc, square, 1, look::kInk);
  if (checked) DrawTick(dc, square.left, square.top);
  const LONG textLeft = square.right + 5;
  // The 4 extra pixels leave 2 on either side of the text inside the focus mark; a long label is
  // cut at the box's edge.
  const LONG textRight = std::min<LONG>(box.right, textLeft + look::TextWidth(dc, text, font) + 4);
  look::DrawTextIn(dc, text, {textLeft + 2, box.top, textRight, box.bottom}, DT_LEFT | DT_VCENTER,
                   font, look::kInk);
  if (focused) look::DrawFocusMark(dc, {textLeft, box.top, textRight, box.bottom});
}

void DrawPushButton(HDC dc, const RECT& box, std::u16string_view text, bool isDefault, bool focused,
                    HFONT font) {
  look::FillBox(dc, box, look::kPaper);
  look::FrameBox(dc, box, isDefault ? 2 : 1, look::kInk);
  look::DrawTextIn(dc, text, box, DT_CENTER | DT_VCENTER, font, look::kInk);
  // An inset of 3 keeps the mark one pixel inside even the default button's two-pixel frame.
  if (focused) look::DrawFocusMark(dc, {box.left + 3, box.top + 3, box.right - 3, box.bottom - 3});
}

// False hands the key back to DialogKey, which may then use Left or Right to move the focus
// between push buttons.
bool ControlKey(ControlRecord& control, UINT key) {
  switch (control.kind) {
    case ControlKind::CheckBox:
      if (key != VK_SPACE) return false;
      Press(control);
      return true;
    case ControlKind::PushButton:
      if (key != VK_SPACE && key != VK_RETURN) return false;
      Press(control);
      return true;
    case ControlKind::List:
    case ControlKind::UpDown: {
      if (key != VK_LEFT && key != VK_RIGHT) return false;
      // The list holds the focus while its up-down control does the stepping, so a key on either
      // one ends at the same up-down record. A list without one leaves the key unused.
      ControlRecord* upDown =
          control.kind == ControlKind::UpDown ? &control : UpDownOfList(control.window);
      if (upDown) StepSpinner(*upDown, key == VK_LEFT ? -1 : +1);
      return upDown != nullptr;
    }
    default:
      return false;
  }
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlRecord* control = FindControl(window);
  switch (message) {
    case WM_PAINT:
      PaintControl(window, DrawButton);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased; the drawing functions fill the whole box themselves.
      return 1;
    case WM_LBUTTONDOWN:
      if (!control) return 0;
      // Focus moves before the press, so the dialog's handler already finds this button focused.
      FocusControl(window);
      Press(*control);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case BM_GETCHECK:
      return control ? control->checked : BST_UNCHECKED;
    case BM_SETCHECK:
      if (control && control->kind == ControlKind::CheckBox) {
        // Anything but BST_CHECKED unchecks. No BN_CLICKED is sent, so a dialog can set its boxes
        // without triggering its own click handling.
        control->checked = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_DESTROY:
      FreeControl(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
