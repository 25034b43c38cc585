// The single-line list of a spinner: it shows its selected entry; the
// up-down control beside it steps the selection.
#include <algorithm>
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/look.h"
#include "platform/utf16.h"
#include "platform/window.h"

namespace {

// Keeps the entries of a spinner's list in its control record and draws the selected one. ListProc
// finds the record by window and hands list messages to AddString and SetSelection, which change
// the ListItems inside it. A new selection or a change of focus only invalidates the window; the
// following WM_PAINT goes through PaintControl to DrawList, which reads the record afresh.
constexpr LRESULT LB_ERRSPACE = -2;

// The view ends at the entry's terminating zero. A selection of -1, or one past the count, gives
// empty text.
std::u16string_view SelectedText(const ListItems& list) {
  if (list.selection < 0 || list.selection >= list.count) return {};
  return list.text[list.selection];
}

void DrawList(HWND window, HDC dc, const RECT& box) {
  const ControlRecord* control = FindControl(window);
  if (!control) return;
  DrawSpinnerList(dc, box, SelectedText(control->list), GetFocus() == window,
                  DialogFontOf(control->dialog));
}

LRESULT AddString(ListItems& list, LPCWSTR text) {
  if (list.count >= kMaxListItems) return LB_ERRSPACE;
  std::u16string_view entry = Slice(look::View(text), 0, kMaxItemChars - 1);
  // A reset only sets the count to 0 and leaves old text in the slots, so the whole slot is
  // cleared first: "Abc" over an old "Monday" would otherwise read "Abcday".
  WCHAR* slot = list.text[list.count];
  std::fill(slot, slot + kMaxItemChars, u'\0');
  std::copy(entry.begin(), entry.end(), slot);
  return list.count++;
}

LRESULT SetSelection(ListItems& list, WPARAM index) {
  // WPARAM is unsigned, so the cast is what lets -1 be recognised. It clears the selection and
  // still answers LB_ERR. Any other index outside the list leaves the selection as it was: with
  // three entries, 2 is taken and 3 refused.
  const auto wanted = static_cast<intptr_t>(index);
  if (wanted == -1) {
    list.selection = -1;
    return LB_ERR;
  }
  if (wanted < 0 || wanted >= list.count) return LB_ERR;
  list.selection = static_cast<int>(wanted);
  return wanted;
}

}  // namespace

void DrawSpinnerList(HDC dc, const RECT& box, std::u16string_view text, bool focused, HFONT font) {
  look::FillBox(dc, box, look::kPaper);
  look::FrameBox(dc, box, 1, look::kInk);
  const RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  if (focused && !text.empty()) {
    // The handheld marks a focused spinner by its entry in inverse.
    const LONG right =
        std::min<LONG>(inside.right, inside.left + look::TextWidth(dc, text, font) + 4);
    look::FillBox(dc, {inside.left, inside.top, right, inside.bottom}, look::kInk);
    look::DrawTextIn(dc, text, {inside.left + 2, inside.top, right, inside.bottom},
                     DT_LEFT | DT_VCENTER, font, look::kPaper);
  } else {
    look::DrawTextIn(dc, text, {inside.left + 2, inside.top, inside.right, inside.bottom},
                     DT_LEFT | DT_VCENTER, font, look::kInk);
    // An empty list has no entry to invert, so the dotted frame shows the focus instead.
    if (focused) look::DrawFocusMark(dc, inside);
  }
}

LRESULT ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlRecord* control = FindControl(window);
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  ListItems& list = control->list;
  switch (message) {
    case WM_PAINT:
      PaintControl(window, DrawList);
      return 0;
    case WM_ERASEBKGND:
      // Reports the ground as erased, because DrawSpinnerList fills the whole box itself.
      return 1;
    case WM_LBUTTONDOWN:
      FocusControl(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case LB_ADDSTRING:
      return AddString(list, reinterpret_cast<LPCWSTR>(lParam));
    case LB_RESETCONTENT:
      list.count = 0;
      list.selection = -1;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case LB_SETCURSEL: {
      const LRESULT result = SetSelection(list, wParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case LB_GETCURSEL:
      return list.selection >= 0 ? list.selection : LB_ERR;
    case LB_GETCOUNT:
      return list.count;
    case WM_DESTROY:
      FreeControl(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
