// Modal dialogs from templates: creation of the dialog and its controls,
// the dialog procedure first and the default processing after it, and
// the calls that reach a dialog's items.
#include "platform/ui/dialog.h"
#include <algorithm>
#include <array>
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/window_classes.h"
#include "platform/window.h"

namespace {

// A slot is claimed through inUse before its window exists, and is held until DestroyDialog clears
// it. The modal call keeps a pointer to its slot throughout, so slots must not move.
std::array<DialogRecord, kMaxDialogs> dialogs{};

DialogRecord* NewDialog() {
  for (DialogRecord& slot : dialogs)
    if (!slot.inUse) {
      slot = DialogRecord{};
      slot.inUse = true;
      return &slot;
    }
  return nullptr;
}

// "System" is the handheld's one-size system font: it stands for the
// platform's dialog font whatever size the template asks.
bool IsSystemFace(LPCWSTR face) {
  std::u16string_view name = look::View(face);
  return name.empty() || name == u"System";
}

// Starts from the shared font and replaces it only if the template's own can be made; ownsFont
// then tells the clean-up to delete it. Units are measured last, since they must match the font
// finally chosen.
void ChooseFont(DialogRecord& dialog, const DialogTemplate& layout) {
  dialog.font = look::UiFont(look::Font::Normal);
  if (!IsSystemFace(layout.fontFace) && layout.fontPoints > 0 && layout.fontPoints <= 72) {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // Multiplying first keeps the integer division useful: 9 points at 96 dpi give 864 / 72 = 12
    // pixels, where 9 / 72 would give 0.
    if (HFONT own = look::MakeFont(layout.fontFace, layout.fontPoints * dpi / 72, FW_NORMAL)) {
      dialog.font = own;
      dialog.ownsFont = true;
    }
  }
  dialog.base = MeasureBaseUnits(dialog.font);
}

// The title strip's height is in pixels, so it is added after the conversion from dialog units.
RECT ControlRect(const DialogRecord& dialog, const DialogControl& item) {
  RECT box = UnitsToPixels(dialog.base, {item.x, item.y, item.x + item.cx, item.y + item.cy});
  box.top += kContentTop;
  box.bottom += kContentTop;
  return box;
}

// A control that can't be made is left out and the dialog goes on without it, as are those past
// the 32nd.
void CreateControl(DialogRecord& dialog, const DialogControl& item) {
  if (dialog.itemCount >= kMaxDialogItems) return;
  const ControlKind kind = KindOf(item.className, item.style);
  RECT box = ControlRect(dialog, item);
  HBITMAP picture = nullptr;
  LPCWSTR title = item.text;
  if (kind == ControlKind::Bitmap) {
    // For a bitmap the item's text names the resource, so it isn't passed on as the window title,
    // and the picture's size replaces the template's.
    picture = LoadBitmapW(dialog.instance, item.text);
    const SIZE size = picture ? BitmapResourceSize(dialog.instance, item.text) : SIZE{0, 0};
    box.right = box.left + size.cx;
    box.bottom = box.top + size.cy;
    title = nullptr;
  }
  // Only the low 16 bits, the control's own styles, come from the template; the window styles
  // above them are set here. The record keeps the full value.
  const DWORD style = WS_CHILD | WS_VISIBLE | (item.style & 0xFFFF);
  HWND window = CreateWindowExW(0, item.className, title, style, box.left, box.top,
                                box.right - box.left, box.bottom - box.top, dialog.window,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)),
                                dialog.instance, nullptr);
  // The record is made after the window, so messages sent during creation find no control; the
  // window procedures must allow for that.
  ControlRecord* control =
      window ? NewControl(window, dialog.window, item.id, kind, item.style) : nullptr;
  if (!control) {
    if (picture) DeleteObject(picture);
    if (window) DestroyWindow(window);
    return;
  }
  control->bitmap = picture;
  // Must come before the new window is appended: the last entry is still the preceding control,
  // the list to be stepped.
  if (kind == ControlKind::UpDown && dialog.itemCount > 0)
    AttachUpDown(*control, dialog.items[dialog.itemCount - 1]);
  dialog.items[dialog.itemCount++] = window;
}

// Takes the dialog down with its controls and menu bars, and frees its record.
void DestroyDialog(DialogRecord& dialog) {
  // Menu bars are looked up by the dialog's handle, so they go while it is still valid.
  DestroyMenuBarsOf(dialog.window);
  for (int i = dialog.itemCount - 1; i >= 0; --i)
    if (IsWindow(dialog.items[i])) DestroyWindow(dialog.items[i]);
  // Clears records whose windows were already gone; for those freed on WM_DESTROY it does nothing.
  for (int i = 0; i < dialog.itemCount; ++i) FreeControl(dialog.items[i]);
  if (IsWindow(dialog.window)) DestroyWindow(dialog.window);
  // The font goes after the windows that draw with it.
  if (dialog.ownsFont) DeleteObject(dialog.font);
  dialog = DialogRecord{};
}

}  // namespace

DialogRecord* FindDialog(HWND window) {
  if (!window) return nullptr;
  for (DialogRecord& slot : dialogs)
    if (slot.window == window) return &slot;
  return nullptr;
}

HFONT DialogFontOf(HWND dialog) {
  const DialogRecord* record = FindDialog(dialog);
  return record ? record->font : look::UiFont(look::Font::Normal);
}

HWND FirstFocusable(const DialogRecord& dialog) {
  for (int i = 0; i < dialog.itemCount; ++i) {
    const ControlRecord* control = FindControl(dialog.items[i]);
    if (control && TakesFocus(control->kind)) return control->window;
  }
  return nullptr;
}

// SetFocus comes before the repaints, which ask GetFocus whether to draw the focus mark.
void FocusControl(HWND control) {
  HWND previous = GetFocus();
  if (previous == control) return;
  SetFocus(control);
  if (previous) InvalidateRect(previous, nullptr, FALSE);
  if (control) InvalidateRect(control, nullptr, FALSE);
}

void PaintDialogFrame(HDC dc, HWND dialog, const RECT& painted) {
  RECT box{};
  GetClientRect(dialog, &box);
  look::FillBox(dc, box, look::kPaper);
  WCHAR title[kMaxLabelChars];
  const int length = ControlText(dialog, title);
  look::DrawTitleStrip(dc, box.right, {title, static_cast<size_t>(length)});
  const DialogRecord* record = FindDialog(dialog);
  if (!record) return;
  if (!record->fullScreen) look::FrameBox(dc, box, 1, look::kInk);
  for (int i = 0; i < record->itemCount; ++i) {
    RECT item{};
    GetWindowRect(record->items[i], &item);
    RECT dialogRect{};
    GetWindowRect(dialog, &dialogRect);
    // Window rectangles are in screen coordinates while the painted area is relative to the
    // dialog: an item at (30, 80) in a dialog at (20, 40) lies at (10, 40).
    const LONG left = item.left - dialogRect.left, top = item.top - dialogRect.top;
    const RECT local{left, top, left + item.right - item.left, top + item.bottom - item.top};
    // Right and bottom edges are exclusive, so rectangles that merely touch don't overlap.
    const bool overlaps = local.left < painted.right && painted.left < local.right &&
                          local.top < painted.bottom && painted.top < local.bottom;
    if (overlaps) InvalidateRect(record->items[i], nullptr, FALSE);
  }
}

LRESULT DefaultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      if (HDC dc = BeginPaint(dialog, &paint)) PaintDialogFrame(dc, dialog, paint.rcPaint);
      EndPaint(dialog, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(dialog, message, wParam, lParam);
      // Only the title strip shows the text, so the controls needn't be repainted.
      RECT strip{0, 0, look::kScreenWidth, kContentTop};
      InvalidateRect(dialog, &strip, FALSE);
      return result;
    }
    case WM_CLOSE:
      // Closing is passed on as a cancel command; the dialog stays up unless its procedure answers
      // with EndDialog.
      SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_INITDIALOG:
      return 0;
    default:
      return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

// While CreateWindowExW runs, the record has no window yet, so those early messages get the
// default processing and don't reach the dialog procedure.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DialogRecord* record = FindDialog(window);
  if (record && record->procedure) {
    const BOOL handled = record->procedure(window, message, wParam, lParam);
    // A nonzero answer becomes the message's result. For WM_INITDIALOG, FALSE counts as an answer
    // too: it tells DialogBoxIndirectParamW to leave the focus alone.
    if (handled || message == WM_INITDIALOG) return handled;
  }
  return DefaultDialogProc(window, message, wParam, lParam);
}

// Runs the whole life of a modal dialog and returns the value given to EndDialog, or -1 when there
// is no template, free slot or window. Nested dialogs take one slot each.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* layout, HWND owner,
                                DLGPROC procedure, LPARAM initParam) {
  if (!layout) return -1;
  EnsureUiClasses();
  DialogRecord* dialog = NewDialog();
  if (!dialog) return -1;
  dialog->procedure = procedure;
  dialog->owner = owner;
  dialog->instance = instance ? instance : GetModuleHandleW(nullptr);
  ChooseFont(*dialog, *layout);

  const RECT frame = UnitsToPixels(
      dialog->base, {layout->x, layout->y, layout->x + layout->cx, layout->y + layout->cy});
  // The extra height makes room for the title strip without shrinking the template's area. The
  // window starts hidden, so WM_INITDIALOG can fill or resize it before it is seen.
  dialog->window = CreateWindowExW(0, kDialogClass, u"", WS_POPUP, frame.left, frame.top,
                                   frame.right - frame.left, frame.bottom - frame.top + kContentTop,
                                   owner, nullptr, dialog->instance, nullptr);
  if (!dialog->window) {
    if (dialog->ownsFont) DeleteObject(dialog->font);
    *dialog = DialogRecord{};
    return -1;
  }
  for (const DialogControl& item : layout->controls) CreateControl(*dialog, item);

  // An owner that was already disabled, perhaps by another dialog, must stay so afterwards.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  HWND first = FirstFocusable(*dialog);
  const LRESULT focusDefault =
      SendMessageW(dialog->window, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  // EndDialog may have been called during WM_INITDIALOG; the dialog is then taken down without
  // being shown.
  if (!dialog->ended) {
    ShowWindow(dialog->window, SW_SHOW);
    SetForegroundWindow(dialog->window);
    if (focusDefault) FocusControl(first ? first : dialog->window);
    RunModalLoop(*dialog);
  }
  // Copied out because DestroyDialog blanks the record.
  const INT_PTR result = dialog->result;
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  DestroyDialog(*dialog);
  // The owner may have been destroyed while the loop ran.
  if (IsWindow(owner)) SetForegroundWindow(owner);
  return result;
}

// Only marks the record; the window and controls stay valid until the modal loop has returned, so
// the caller can still read its items. A second call replaces the result.
BOOL EndDialog(HWND window, INT_PTR result) {
  DialogRecord* dialog = FindDialog(window);
  if (!dialog) return FALSE;
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}

BOOL SHInitDialog(SHINITDLGINFO* info) {
  if (!info) return FALSE;
  DialogRecord* dialog = FindDialog(info->hDlg);
  if (!dialog) return FALSE;
  if ((info->dwMask & SHIDIM_FLAGS) && (info->dwFlags & SHIDIF_SIZEDLGFULLSCREEN)) {
    // These values stand if the call below leaves the rectangle untouched.
    RECT work{0, 0, look::kScreenWidth, 268};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Set before the move, so that a repaint it causes already omits the frame.
    dialog->fullScreen = true;
    MoveWindow(dialog->window, work.left, work.top, work.right - work.left, work.bottom - work.top,
               TRUE);
  }
  return TRUE;
}

// Converts units only: the title strip's offset, which ControlRect adds for controls, is not
// included.
BOOL MapDialogRect(HWND window, RECT* rect) {
  const DialogRecord* dialog = FindDialog(window);
  if (!dialog || !rect) return FALSE;
  *rect = UnitsToPixels(dialog->base, *rect);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  const ControlRecord* control = FindDialogItem(dialog, id);
  return control ? control->window : nullptr;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  const BOOL done = SetWindowTextW(item, text);
  InvalidateRect(item, nullptr, FALSE);
  return done;
}

// A missing item gives 0, which a caller can't tell from a control that answers 0.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
