// The table of live controls, and what every control procedure shares.
#include <algorithm>
#include <array>
#include <string_view>
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "platform/window.h"

namespace {
// One table serves the controls of every dialog. Slots don't move, so a ControlRecord pointer
// keeps its address, but after FreeControl the slot is blank and may be given to another control.
std::array<ControlRecord, kMaxControls> controls{};
}

// Gives null when all 64 slots are taken; CreateControl then destroys the window it made.
ControlRecord* NewControl(HWND window, HWND dialog, int id, ControlKind kind, DWORD style) {
  for (ControlRecord& slot : controls) {
    if (slot.window) continue;
    slot = ControlRecord{};
    slot.window = window;
    slot.dialog = dialog;
    slot.id = id;
    slot.kind = kind;
    slot.style = style;
    // The zeroed record would say that item 0 is selected.
    slot.list.selection = -1;
    return &slot;
  }
  return nullptr;
}

ControlRecord* FindControl(HWND window) {
  // Free slots hold a null window, so a null handle would match one of them.
  if (!window) return nullptr;
  for (ControlRecord& slot : controls)
    if (slot.window == window) return &slot;
  return nullptr;
}

// If two controls share an id, the lower slot wins, which need not be the earlier one in the
// template, since freed slots are reused.
ControlRecord* FindDialogItem(HWND dialog, int id) {
  if (!dialog) return nullptr;
  for (ControlRecord& slot : controls)
    if (slot.window && slot.dialog == dialog && slot.id == id) return &slot;
  return nullptr;
}

void FreeControl(HWND window) {
  if (ControlRecord* control = FindControl(window)) *control = ControlRecord{};
}

namespace {
// Folds ASCII letters only. Sizes are compared first because std::equal reads as many characters
// from b as a has.
bool SameName(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}
}  // namespace

// The low four style bits hold the type, so other style bits don't disturb the comparison. An
// unknown class counts as static text or a bitmap.
ControlKind KindOf(LPCWSTR className, DWORD style) {
  std::u16string_view name = look::View(className);
  if (SameName(name, u"BUTTON"))
    return (style & 0x0F) == BS_AUTOCHECKBOX ? ControlKind::CheckBox : ControlKind::PushButton;
  if (SameName(name, u"LISTBOX")) return ControlKind::List;
  if (SameName(name, u"msctls_updown32")) return ControlKind::UpDown;
  return (style & 0x0F) == SS_BITMAP ? ControlKind::Bitmap : ControlKind::Static;
}

// An up-down is left out: its list takes the focus and passes the arrow keys on to it.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::PushButton ||
         kind == ControlKind::List;
}

int ControlText(HWND window, WCHAR (&text)[kMaxLabelChars]) {
  text[0] = 0;
  const int length = GetWindowTextW(window, text, kMaxLabelChars);
  // Callers use the length as a string_view size, so it is held to 0 to 255.
  return std::clamp(length, 0, kMaxLabelChars - 1);
}

void PaintControl(HWND window, void (*draw)(HWND, HDC, const RECT&)) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (dc) {
    RECT box{};
    GetClientRect(window, &box);
    draw(window, dc, box);
  }
  // EndPaint runs even without a DC, to match BeginPaint.
  EndPaint(window, &paint);
}

// The id is cut to 16 bits, so -1 arrives as 0xFFFF. The dialog's procedure has run by the time
// this returns.
void Notify(const ControlRecord& control, WORD code) {
  SendMessageW(control.dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), code),
               reinterpret_cast<LPARAM>(control.window));
}
