// Static controls: left or centred text, wrapped to the control's width, and
// pictures from a bitmap resource.
#include <algorithm>
#include <array>
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/shell_ui.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/look.h"
#include "platform/ui/text_wrap.h"
#include "platform/window.h"

void DrawStaticText(HDC dc, const RECT& box, std::u16string_view text, DWORD style, HFONT font) {
  look::FillBox(dc, box, look::kPaper);
  std::array<TextLine, 16> lines{};
  HGDIOBJ old = SelectObject(dc, font);
  // WrapTextOnDC returns how many lines the whole text needs, which may be more than the array
  // holds; lines past the sixteenth are not drawn. It measures with the font selected in the DC,
  // so the font must be selected first.
  const size_t count = std::min(WrapTextOnDC(dc, text, box.right - box.left, lines), lines.size());
  SelectObject(dc, old);
  const int height = look::LineHeight(dc, font);
  // The low four bits of the style choose the alignment; values other than SS_CENTER are drawn
  // from the left.
  const UINT align = (style & 0x0F) == SS_CENTER ? DT_CENTER : DT_LEFT;
  for (size_t i = 0; i < count; ++i) {
    const LONG top = box.top + static_cast<LONG>(i) * height;
    look::DrawTextIn(dc, LineText(text, lines[i]), {box.left, top, box.right, top + height},
                     align | DT_NOCLIP, font, look::kInk);
  }
}

namespace {

// Puts a little-endian word together byte by byte, so `p` needs no alignment: the bytes 2C 01 00
// 00 give 300.
uint32_t ReadWord32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

void DrawBitmapControl(HWND window, HDC dc, const RECT& box) {
  // The paper is laid first, so a control without a bitmap shows as blank.
  look::FillBox(dc, box, look::kPaper);
  const ControlRecord* control = FindControl(window);
  if (!control || !control->bitmap) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, control->bitmap);
  BitBlt(dc, 0, 0, box.right, box.bottom, source, 0, 0, SRCCOPY);
  // The bitmap belongs to the control and outlives this DC; it has to be deselected to be drawn or
  // deleted later.
  SelectObject(source, old);
  DeleteDC(source);
}

void DrawTextControl(HWND window, HDC dc, const RECT& box) {
  const ControlRecord* control = FindControl(window);
  WCHAR text[kMaxLabelChars];
  const int length = ControlText(window, text);
  DrawStaticText(dc, box, {text, static_cast<size_t>(length)}, control ? control->style : SS_LEFT,
                 DialogFontOf(GetParent(window)));
}

}  // namespace

// Reads the size from the header without decoding the picture; {0, 0} stands for a missing or
// unusable resource. The width is at 14 + 4 = 18 and the height at 22, so 26 bytes must be there.
// A negative height marks a BMP stored from the top row down, and its sign is dropped.
SIZE BitmapResourceSize(HINSTANCE instance, LPCWSTR name) {
  HRSRC resource = FindResourceW(instance, name, RT_BITMAP);
  if (!resource) return {0, 0};
  const auto* bytes = static_cast<const uint8_t*>(LoadResource(instance, resource));
  const DWORD size = SizeofResource(instance, resource);
  // A BMP file: the 14-byte file header, then the info header whose width
  // and height follow its own length word.
  if (!bytes || size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return {0, 0};
  const auto width = static_cast<int32_t>(ReadWord32(bytes + 18));
  const auto height = static_cast<int32_t>(ReadWord32(bytes + 22));
  if (width <= 0 || width > 4096 || height == 0 || height < -4096 || height > 4096) return {0, 0};
  return {width, height < 0 ? -height : height};
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      const ControlRecord* control = FindControl(window);
      const bool picture = control && control->kind == ControlKind::Bitmap;
      PaintControl(window, picture ? DrawBitmapControl : DrawTextControl);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      // The new text is stored first, so that the repaint asked for next reads it.
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_DESTROY:
      // The bitmap goes before FreeControl, as its handle is read from the control's record.
      if (ControlRecord* control = FindControl(window); control && control->bitmap)
        DeleteObject(control->bitmap);
      FreeControl(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
