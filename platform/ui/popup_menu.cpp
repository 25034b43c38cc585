// Popup menus: layout, drawing, and the loop that follows the stylus and the
// keys while the menu is open. A tap outside the menu closes it and is
// swallowed, as on the handheld.
#include "platform/ui/popup_menu.h"
#include <algorithm>
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/ui/look.h"
#include "platform/ui/window_classes.h"
#include "platform/window.h"

namespace {

// Counted twice in the menu's width, once for each side of a text.
constexpr int kTextPadding = 12;
constexpr int kMinimumWidth = 90;

// The state shared by the loop in TrackMenu, which changes it, and PopupMenuProc, which paints
// from it. There is one such record, so one menu can be open at a time; a null window means none
// is.
struct OpenMenu {
  HWND window;
  HMENU menu;
  MenuLayout layout;
  int highlight;  // -1: none
  bool pressed;   // the stylus went down inside the menu
};
OpenMenu openMenu{};

// Nothing is drawn here: the changed row shows when the loop dispatches the WM_PAINT that this
// asks for. The early return spares a repaint for each stylus move within one row.
void SetHighlight(int item) {
  if (openMenu.highlight == item) return;
  openMenu.highlight = item;
  InvalidateRect(openMenu.window, nullptr, FALSE);
}

// The next selectable item from `from` in direction `step`, wrapping.
int NextSelectable(const MenuObject& menu, int from, int step) {
  // The count runs up to itemCount, so from a lit item the search ends on that item itself, and a
  // lone selectable item stays lit. Adding itemCount before the second remainder keeps the index
  // from going negative: with 4 items, one step up from 0 gives (-1 + 4) % 4 = 3.
  for (int n = 1; n <= menu.itemCount; ++n) {
    const int i = ((from + step * n) % menu.itemCount + menu.itemCount) % menu.itemCount;
    if (IsSelectable(menu.items[i])) return i;
  }
  return -1;
}

POINT ClientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Open keeps the loop in TrackMenu running. Picked promises that openMenu.highlight is the index
// of the chosen item.
enum class Outcome { Open, Picked, Dismissed };

// One message of the open menu; input never goes past the menu.
Outcome HandleMessage(const MSG& msg, const MenuObject& menu) {
  const bool inMenu = msg.hwnd == openMenu.window;
  switch (msg.message) {
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_ESCAPE:
        case VK_F10:
        case VK_APPS:
          return Outcome::Dismissed;
        case VK_UP:
        case VK_DOWN: {
          const int step = msg.wParam == VK_DOWN ? +1 : -1;
          // With nothing lit, Down starts at the first item and Up at the last.
          const int from =
              openMenu.highlight >= 0 ? openMenu.highlight : (step > 0 ? -1 : menu.itemCount);
          SetHighlight(NextSelectable(menu, from, step));
          return Outcome::Open;
        }
        case VK_RETURN:
          return openMenu.highlight >= 0 && IsSelectable(menu.items[openMenu.highlight])
                     ? Outcome::Picked
                     : Outcome::Open;
        default:
          return Outcome::Open;
      }
    case WM_LBUTTONDOWN:
      if (!inMenu) return Outcome::Dismissed;
      openMenu.pressed = true;
      SetHighlight(MenuItemAt(menu, openMenu.layout, ClientPoint(msg.lParam)));
      return Outcome::Open;
    case WM_MOUSEMOVE:
      // Moves count only after a press inside the menu, so a stylus or mouse merely passing over
      // it lights nothing.
      if (inMenu && openMenu.pressed)
        SetHighlight(MenuItemAt(menu, openMenu.layout, ClientPoint(msg.lParam)));
      return Outcome::Open;
    case WM_LBUTTONUP: {
      // A release without a press in the menu is ignored, such as the end of the tap that opened
      // it.
      if (!inMenu || !openMenu.pressed) return Outcome::Open;
      openMenu.pressed = false;
      const int item = MenuItemAt(menu, openMenu.layout, ClientPoint(msg.lParam));
      // This must come before Picked is returned, because TrackMenu finds the command through the
      // highlight. A release on a separator or a grayed item gives -1, which clears the highlight
      // and leaves the menu open.
      SetHighlight(item);
      return item >= 0 ? Outcome::Picked : Outcome::Open;
    }
    case WM_KEYUP:
    case WM_CHAR:
      return Outcome::Open;
    // Messages other than the input above go on to their windows, which is how the popup gets
    // painted while this loop runs.
    default:
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      return Outcome::Open;
  }
}

}  // namespace

MenuLayout LayoutMenu(HDC dc, const MenuObject& menu, int left, int bottom) {
  MenuLayout layout{};
  const HFONT font = look::UiFont(look::Font::Normal);
  int width = kMinimumWidth;
  for (int i = 0; i < menu.itemCount; ++i)
    if (!IsSeparator(menu.items[i]))
      width = std::max(width, look::TextWidth(dc, menu.items[i].text, font) + 2 * kTextPadding);
  // Besides fitting the screen, this keeps the upper bound of the clamp below from falling under
  // 0, which std::clamp does not allow.
  width = std::min(width, look::kScreenWidth);
  // One pixel is left for the frame line at the top, and one more is added below the last row. An
  // item, a separator and an item end at 1 + 20 + 7 + 20 = 48, so the menu is 49 high.
  LONG y = 1;
  for (int i = 0; i < menu.itemCount; ++i) {
    const LONG height = IsSeparator(menu.items[i]) ? kMenuSeparatorHeight : kMenuItemHeight;
    layout.items[i] = {1, y, width - 1, y + height};
    y += height;
  }
  const LONG height = y + 1;
  const LONG x = std::clamp<LONG>(left, 0, look::kScreenWidth - width);
  layout.frame = {x, bottom - height, x + width, bottom};
  return layout;
}

void DrawMenu(HDC dc, const MenuObject& menu, const MenuLayout& layout, int highlight) {
  // The frame is in screen coordinates but drawing is in the client area, so the box is moved to
  // the origin.
  const RECT box{0, 0, layout.frame.right - layout.frame.left,
                 layout.frame.bottom - layout.frame.top};
  look::FillBox(dc, box, look::kPaper);
  look::FrameBox(dc, box, 1, look::kInk);
  const HFONT font = look::UiFont(look::Font::Normal);
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    const RECT& row = layout.items[i];
    if (IsSeparator(item)) {
      const LONG middle = (row.top + row.bottom) / 2;
      look::FillBox(dc, {row.left + 4, middle, row.right - 4, middle + 1}, look::kInk);
      continue;
    }
    const bool lit = i == highlight && IsSelectable(item);
    if (lit) look::FillBox(dc, row, look::kInk);
    const COLORREF ink = lit                        ? look::kPaper
                         : (item.flags & MF_GRAYED) ? look::kGrayInk
                                                    : look::kInk;
    // Rows begin one pixel in, inside the frame line; the -1 makes up for it, so the text starts
    // exactly kTextPadding from the menu's edge.
    look::DrawTextIn(dc, item.text, {row.left + kTextPadding - 1, row.top, row.right, row.bottom},
                     DT_LEFT | DT_VCENTER, font, ink);
  }
}

// The right and bottom edges are exclusive, so a point on the border of two rows belongs to the
// lower one.
int MenuItemAt(const MenuObject& menu, const MenuLayout& layout, POINT client) {
  for (int i = 0; i < menu.itemCount; ++i) {
    const RECT& row = layout.items[i];
    if (client.x >= row.left && client.x < row.right && client.y >= row.top &&
        client.y < row.bottom)
      return IsSelectable(menu.items[i]) ? i : -1;
  }
  return -1;
}

LRESULT PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      if (dc && window == openMenu.window && IsLiveMenu(openMenu.menu))
        DrawMenu(dc, *openMenu.menu, openMenu.layout, openMenu.highlight);
      // Reached even when nothing was drawn: without the BeginPaint and EndPaint pair the area
      // would stay invalid and WM_PAINT would keep coming.
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased, since DrawMenu fills the whole box itself.
      return 1;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int TrackMenu(HMENU menu, int left, int bottom, MenuOpening opening) {
  if (!IsLiveMenu(menu) || openMenu.window || menu->itemCount == 0) return 0;
  EnsureUiClasses();
  // The popup's size depends on its texts, so they are measured on a memory DC before the window
  // exists.
  HDC screen = CreateCompatibleDC(nullptr);
  openMenu = OpenMenu{nullptr, menu, LayoutMenu(screen, *menu, left, bottom), -1, false};
  DeleteDC(screen);
  const RECT& frame = openMenu.layout.frame;
  openMenu.window =
      CreateWindowExW(WS_EX_NOACTIVATE, kPopupMenuClass, nullptr, WS_POPUP | WS_VISIBLE, frame.left,
                      frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!openMenu.window) {
    openMenu = OpenMenu{};
    return 0;
  }
  menu->shownIn = openMenu.window;
  if (opening == MenuOpening::ByKey) openMenu.highlight = NextSelectable(*menu, -1, +1);
  Outcome outcome = Outcome::Open;
  MSG msg{};
  while (outcome == Outcome::Open) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The quit message is posted again for the loop outside this one. The outcome is still Open,
      // so no command is returned.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    outcome = HandleMessage(msg, *menu);
    if (!IsLiveMenu(menu)) break;  // its bar went away while it was openMenu
  }
  // Read before the record is reset below, which would lose the highlight. The menu may have been
  // destroyed by a dispatched message, hence the test before each use of it.
  const int command =
      outcome == Outcome::Picked && IsLiveMenu(menu) ? menu->items[openMenu.highlight].command : 0;
  if (IsLiveMenu(menu)) menu->shownIn = nullptr;
  DestroyWindow(openMenu.window);
  openMenu = OpenMenu{};
  return command;
}
