// The up-down control of a spinner: two arrows at the right end of the list
// before it. Each step moves the list's selection, wrapping round with
// UDS_WRAP, and is then reported to the dialog as a WM_NOTIFY with
// UDN_DELTAPOS, so the dialog reads the new selection from the list.
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/look.h"
#include "platform/window.h"

namespace {

void DrawUpDownControl(HWND, HDC dc, const RECT& box) { DrawUpDown(dc, box); }

int Wrapped(int position, int count, bool wrap) {
  if (wrap) return (position % count + count) % count;
  return position < 0 ? 0 : (position >= count ? count - 1 : position);
}

}  // namespace

void DrawUpDown(HDC dc, const RECT& box) {
  look::FillBox(dc, box, look::kPaper);
  look::FrameBox(dc, box, 1, look::kInk);
  const LONG middle = box.left + (box.right - box.left) / 2;
  look::FillBox(dc, {middle, box.top, middle + 1, box.bottom}, look::kInk);
  look::DrawArrow(dc, {box.left + 1, box.top, middle, box.bottom}, look::Arrow::Left, look::kInk);
  look::DrawArrow(dc, {middle + 1, box.top, box.right - 1, box.bottom}, look::Arrow::Right,
                  look::kInk);
}

// With UDS_AUTOBUDDY the list before the up-down is its buddy; with
// UDS_ALIGNRIGHT the up-down stands at the list's right edge, two squares
// of the list's height sharing its right frame line. The list keeps its
// whole width, so the longest entry of a narrow spinner is not cut off.
void AttachUpDown(ControlRecord& upDown, HWND previous) {
  const ControlRecord* buddy = FindControl(previous);
  if (!(upDown.style & UDS_AUTOBUDDY) || !buddy || buddy->kind != ControlKind::List) return;
  upDown.buddy = previous;
  if (!(upDown.style & UDS_ALIGNRIGHT)) return;
  RECT list{};
  GetWindowRect(previous, &list);
  RECT dialog{};
  GetWindowRect(upDown.dialog, &dialog);
  const LONG height = list.bottom - list.top;
  const LONG width = 2 * height - 1;
  const LONG right = list.right - dialog.left;
  const LONG top = list.top - dialog.top;
  MoveWindow(upDown.window, right - 1, top, width, height, FALSE);
}

ControlRecord* UpDownOfList(HWND list) {
  const ControlRecord* control = FindControl(list);
  if (!control) return nullptr;
  const DialogRecord* dialog = FindDialog(control->dialog);
  if (!dialog) return nullptr;
  for (int i = 0; i < dialog->itemCount; ++i) {
    ControlRecord* other = FindControl(dialog->items[i]);
    if (other && other->kind == ControlKind::UpDown && other->buddy == list) return other;
  }
  return nullptr;
}

void StepSpinner(ControlRecord& upDown, int delta) {
  if (!upDown.buddy) return;
  const LRESULT count = SendMessageW(upDown.buddy, LB_GETCOUNT, 0, 0);
  if (count <= 0) return;
  const LRESULT current = SendMessageW(upDown.buddy, LB_GETCURSEL, 0, 0);
  const int from = current == LB_ERR ? 0 : static_cast<int>(current);
  const int to = Wrapped(from + delta, static_cast<int>(count), upDown.style & UDS_WRAP);
  if (to == from && current != LB_ERR) return;
  SendMessageW(upDown.buddy, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
  NMUPDOWN note{{upDown.window, static_cast<uintptr_t>(upDown.id), UDN_DELTAPOS}, to, delta};
  SendMessageW(upDown.dialog, WM_NOTIFY, static_cast<WPARAM>(upDown.id),
               reinterpret_cast<LPARAM>(&note));
}

LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlRecord* control = FindControl(window);
  switch (message) {
    case WM_PAINT:
      PaintControl(window, DrawUpDownControl);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      if (!control) return 0;
      RECT box{};
      GetClientRect(window, &box);
      if (control->buddy) FocusControl(control->buddy);
      StepSpinner(*control, GET_X_LPARAM(lParam) < box.right / 2 ? -1 : +1);
      return 0;
    }
    case WM_DESTROY:
      FreeControl(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
