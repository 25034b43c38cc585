// MessageBoxW: a small modal dialog of the same make as the others, with
// its own procedure. Escape gives the box's cancel answer (No, or OK).
#include "platform/ui/message_box.h"
#include <algorithm>
#include <array>
#include "platform/gdi.h"
#include "platform/shell_ui.h"
#include "platform/ui/dialog.h"
#include "platform/ui/look.h"
#include "platform/ui/text_wrap.h"
#include "platform/window.h"

namespace {

// Shows a message box as a modal dialog and returns the button chosen. MessageBoxW gathers text,
// type and button set in a BoxState on its own stack and passes its address through the dialog
// call to MessageBoxProc, which keeps it in the dialog record. At WM_INITDIALOG PlaceBox measures
// the text, then sizes the box and its buttons; painting reuses that layout and those line breaks.
// A command ends the dialog, and MessageBoxW turns the result into one of the box's answers.
constexpr int kBoxWidth = 220;
constexpr int kMargin = 10;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 16;
constexpr int kMaxLines = 12;

// The buttons of each kind of box, left to right, and the answer of Escape.
struct BoxKind {
  UINT type;  // MB_OK, MB_YESNO
  int cancelAnswer;
  // Both arrays hold the same buttons in the same order and differ only in which has the default
  // style. PlaceBox and DefaultButtonOf take ids from defaultFirst for either variant, so the two
  // must stay in step.
  std::array<DialogControl, kMaxBoxButtons> defaultFirst;
  std::array<DialogControl, kMaxBoxButtons> defaultSecond;
  int buttonCount;
};

// clang-format off
constexpr BoxKind kKinds[] = {
    {MB_YESNO, IDNO,
     {{{u"BUTTON", u"Yes", IDYES, 0, 0, 1, 1, BS_DEFPUSHBUTTON}, {u"BUTTON", u"No", IDNO, 0, 0, 1, 1, BS_PUSHBUTTON}}},
     {{{u"BUTTON", u"Yes", IDYES, 0, 0, 1, 1, BS_PUSHBUTTON}, {u"BUTTON", u"No", IDNO, 0, 0, 1, 1, BS_DEFPUSHBUTTON}}},
     2},
    {MB_OK, IDOK,
     {{{u"BUTTON", u"OK", IDOK, 0, 0, 1, 1, BS_DEFPUSHBUTTON}}},
     {{{u"BUTTON", u"OK", IDOK, 0, 0, 1, 1, BS_DEFPUSHBUTTON}}},
     1},
};
// clang-format on

const BoxKind& KindOfBox(UINT type) {
  // The low four bits of the type name the button set; icon and default-button flags lie above
  // them and are masked off.
  for (const BoxKind& kind : kKinds)
    if (kind.type == (type & 0x0F)) return kind;
  // An unknown type gets the OK box, so that entry must stay second in kKinds.
  return kKinds[1];
}

struct BoxState {
  // A view of the caller's text, not a copy. It stays valid because MessageBoxW does not return
  // until the box has closed.
  std::u16string_view text;
  LPCWSTR caption;
  UINT type;
  const BoxKind* kind;
  MessageBoxLayout layout;
  std::array<TextLine, kMaxLines> lines;
};

void PlaceBox(HWND box, BoxState& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Both the layout and the wrapping measure with the font selected in the DC, so it must be the
  // one PaintBox draws with.
  HGDIOBJ old = SelectObject(dc, look::UiFont(look::Font::Normal));
  // These figures remain in use if the work area cannot be read.
  RECT work{0, 0, look::kScreenWidth, 268};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  state.layout = LayoutMessageBox(dc, state.text, (state.type & MB_ICONQUESTION) != 0,
                                  state.kind->buttonCount, work);
  // LayoutMessageBox keeps only the line count, so the text is wrapped again for the breaks
  // themselves. The width is the same one it used, which makes the lines agree with lineCount.
  WrapTextOnDC(dc, state.text, state.layout.text.right - state.layout.text.left, state.lines);
  SelectObject(dc, old);
  DeleteDC(dc);
  const RECT& frame = state.layout.frame;
  MoveWindow(box, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
  for (int i = 0; i < state.kind->buttonCount; ++i) {
    const RECT& b = state.layout.buttons[i];
    MoveWindow(GetDlgItem(box, state.kind->defaultFirst[i].id), b.left, b.top, b.right - b.left,
               b.bottom - b.top, FALSE);
  }
}

void PaintBox(HWND box, const BoxState& state) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(box, &paint);
  if (dc) {
    PaintDialogFrame(dc, box, paint.rcPaint);
    if (state.type & MB_ICONQUESTION) DrawQuestionIcon(dc, state.layout.icon);
    const HFONT font = look::UiFont(look::Font::Normal);
    const int height = look::LineHeight(dc, font);
    const RECT& area = state.layout.text;
    for (int i = 0; i < state.layout.lineCount; ++i) {
      const LONG top = area.top + i * height;
      look::DrawTextIn(dc, LineText(state.text, state.lines[i]),
                       {area.left, top, area.right, top + height}, DT_LEFT | DT_NOCLIP, font,
                       look::kInk);
    }
  }
  EndPaint(box, &paint);
}

HWND DefaultButtonOf(HWND box, const BoxState& state) {
  // MB_DEFBUTTON2 on a box with a single button falls back to the first.
  const bool second = (state.type & MB_DEFBUTTON2) && state.kind->buttonCount > 1;
  return GetDlgItem(box, state.kind->defaultFirst[second ? 1 : 0].id);
}

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* record = FindDialog(box);
  BoxState* state = record ? reinterpret_cast<BoxState*>(record->userData) : nullptr;
  switch (message) {
    case WM_INITDIALOG:
      if (!record) return TRUE;
      // Stored before anything else, since later WM_PAINT and WM_COMMAND messages find the state
      // only through the record.
      record->userData = lParam;
      state = reinterpret_cast<BoxState*>(lParam);
      SetWindowTextW(box, state->caption ? state->caption : u"");
      PlaceBox(box, *state);
      FocusControl(DefaultButtonOf(box, *state));
      // FALSE tells the dialog machinery that the focus has already been set, so it does not move
      // it to the first control.
      return FALSE;
    case WM_PAINT:
      if (!state) return FALSE;
      PaintBox(box, *state);
      return TRUE;
    case WM_COMMAND: {
      if (!state) return FALSE;
      const int id = LOWORD(wParam);
      // Escape arrives as IDCANCEL, which is not a button here: a Yes/No box answers IDNO, an OK
      // box IDOK.
      EndDialog(box, id == IDCANCEL ? state->kind->cancelAnswer : id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

MessageBoxLayout LayoutMessageBox(HDC dc, std::u16string_view text, bool withIcon, int buttonCount,
                                  RECT workArea) {
  MessageBoxLayout layout{};
  const LONG top = kContentTop + kMargin;
  // Without an icon the rectangle is empty but still carries the top, so the later maximum of the
  // two bottoms holds in both cases.
  layout.icon = withIcon ? RECT{kMargin, top, kMargin + kIconSize, top + kIconSize}
                         : RECT{kMargin, top, kMargin, top};
  const LONG textLeft = withIcon ? layout.icon.right + kMargin : kMargin;
  std::array<TextLine, kMaxLines> lines{};
  // With an icon the text starts at 10 + 32 + 10 = 52 and gets 220 - 10 - 52 = 158 pixels; without
  // one it starts at 10 and gets 200.
  const int width = kBoxWidth - kMargin - textLeft;
  // Capped at the size of the line array, which PaintBox indexes up to lineCount; text past
  // kMaxLines lines is not shown.
  layout.lineCount = static_cast<int>(std::min(WrapTextOnDC(dc, text, width, lines), lines.size()));
  SIZE line{};
  GetTextExtentExPointW(dc, u"Ay", 2, 0, nullptr, nullptr, &line);
  const LONG textHeight = layout.lineCount * line.cy;
  // One line of text stands level with the middle of the icon.
  const LONG textTop = withIcon && layout.lineCount == 1 ? top + (kIconSize - line.cy) / 2 : top;
  layout.text = {textLeft, textTop, kBoxWidth - kMargin, textTop + textHeight};
  const LONG contentBottom = std::max(layout.icon.bottom, layout.text.bottom);
  const LONG buttonsTop = contentBottom + 12;
  // Two buttons take 2 * 64 + 16 = 144 pixels, so they start at 38 and 118; a single one starts at
  // 78.
  const LONG rowWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
  for (int i = 0; i < buttonCount; ++i) {
    const LONG left = (kBoxWidth - rowWidth) / 2 + i * (kButtonWidth + kButtonGap);
    layout.buttons[i] = {left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight};
  }
  // With an icon and one line of text no taller than it, the content ends at 68, the buttons start
  // at 80 and the height is 112. In a work area of 240 x 268 from the origin the box then stands
  // at 10, 78.
  const LONG height = buttonsTop + kButtonHeight + kMargin;
  const LONG x = workArea.left + (workArea.right - workArea.left - kBoxWidth) / 2;
  const LONG y = workArea.top + (workArea.bottom - workArea.top - height) / 2;
  layout.frame = {x, y, x + kBoxWidth, y + height};
  return layout;
}

void DrawQuestionIcon(HDC dc, const RECT& box) {
  HBRUSH disc = CreateSolidBrush(look::kAccent);
  HGDIOBJ oldBrush = SelectObject(dc, disc);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
  // The old pen and brush go back first, because a brush must not be deleted while a DC still has
  // it selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(disc);
  // The mark is three quarters of the icon's height, 24 pixels for 32. The font is made for this
  // drawing only and deleted after it.
  HFONT mark = look::MakeFont(u"Tahoma", (box.bottom - box.top) * 3 / 4, FW_BOLD);
  look::DrawTextIn(dc, u"?", box, DT_CENTER | DT_VCENTER, mark, look::kPaper);
  DeleteObject(mark);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  BoxState state{};
  state.text = look::View(text);
  state.caption = caption;
  state.type = type;
  state.kind = &KindOfBox(type);
  // The variant with the right default style goes into the template, because Enter looks for
  // BS_DEFPUSHBUTTON when no push button has the focus.
  const auto& buttons =
      (type & MB_DEFBUTTON2) ? state.kind->defaultSecond : state.kind->defaultFirst;
  const DialogTemplate layout{
      WS_POPUP, 0,
      0,        100,
      40,       nullptr,
      0,        std::span<const DialogControl>(buttons.data(), state.kind->buttonCount)};
  if (!owner) owner = GetActiveWindow();
  const INT_PTR answer = DialogBoxIndirectParamW(nullptr, &layout, owner, MessageBoxProc,
                                                 reinterpret_cast<LPARAM>(&state));
  // Any result that is not one of the box's buttons, such as that of a dialog that failed to open,
  // counts as the cancel answer.
  for (int i = 0; i < state.kind->buttonCount; ++i)
    if (answer == buttons[i].id) return static_cast<int>(answer);
  return state.kind->cancelAnswer;
}
