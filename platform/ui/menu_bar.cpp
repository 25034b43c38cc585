// The menu bar of a window: a strip of buttons labelled from the string
// table at the bottom of the screen. A plain button sends its command to
// the bar's owner; a drop-down button opens its popup menu above the bar,
// and so does the menu key sent to the bar (WM_KEYDOWN with VK_F10 or VK_APPS).
#include "platform/ui/menu_bar.h"
#include <algorithm>
#include <array>
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/shell_ui.h"
#include "platform/ui/look.h"
#include "platform/ui/menu.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_classes.h"
#include "platform/window.h"

namespace {

// Keeps the menu bars in a table, each with a window of its own and an owner that receives its
// commands. SHCreateMenuBar builds a record aside, creates the window and only then stores the
// record, after which MenuBarProc finds it by window. ShowNewestBar has to run after bars are
// added or removed, since the serial numbers decide which one is seen. A plain button acts when
// the stylus is lifted over it, a drop-down button as soon as it is pressed, through TrackMenu.
constexpr int kMaxBarButtons = 6;
constexpr int kMaxLabelChars = 32;
constexpr int kButtonPadding = 10;  // each side of a label
constexpr int kMinimumButtonWidth = 44;

struct BarButton {
  int command;
  HMENU menu;  // the popup of a drop-down button
  WCHAR label[kMaxLabelChars];
  // The right edge is exclusive, and each button begins where the one before it ends.
  LONG left, right;  // in the bar's client area
};

struct MenuBarRecord {
  HWND window;  // null: the slot is free
  HWND owner;
  unsigned serial;  // newer bars cover older ones
  int buttonCount;
  BarButton buttons[kMaxBarButtons];
  int pressed;  // the button shown pressed or open, -1 for none
};

constexpr int kMaxBars = 8;
std::array<MenuBarRecord, kMaxBars> bars{};
unsigned nextSerial = 1;

MenuBarRecord* FindBar(HWND window) {
  // Free slots have a null window, so a null handle would otherwise match the first of them.
  if (!window) return nullptr;
  for (MenuBarRecord& bar : bars)
    if (bar.window == window) return &bar;
  return nullptr;
}

// Shows the newest bar and hides the others.
void ShowNewestBar() {
  // Age goes by serial, not by place in the table, because a new bar takes the first free slot.
  const MenuBarRecord* newest = nullptr;
  for (const MenuBarRecord& bar : bars)
    if (bar.window && (!newest || bar.serial > newest->serial)) newest = &bar;
  for (const MenuBarRecord& bar : bars)
    if (bar.window) ShowWindow(bar.window, &bar == newest ? SW_SHOW : SW_HIDE);
}

template <typename T>
const T* LoadTemplate(HINSTANCE instance, int number, LPCWSTR type) {
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(static_cast<uintptr_t>(number)), type);
  // The resource is used in place as a T, so its size must match the struct exactly before the
  // cast.
  if (!resource || SizeofResource(instance, resource) != sizeof(T)) return nullptr;
  return static_cast<const T*>(LoadResource(instance, resource));
}

void FreeBarMenus(MenuBarRecord& bar) {
  // Plain buttons have a null menu, which FreeMenu ignores.
  for (int i = 0; i < bar.buttonCount; ++i) FreeMenu(bar.buttons[i].menu);
}

// Fills the bar's buttons from its template; false when a label, the menu
// resource or a popup it names is missing.
bool BuildButtons(MenuBarRecord& bar, const MenuBarTemplate& layout, HINSTANCE instance) {
  const MenuTemplate* menu = nullptr;
  if (layout.menuResource != 0) {
    menu = LoadTemplate<MenuTemplate>(instance, layout.menuResource, RT_MENU);
    if (!menu) return false;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  LONG x = 0;
  // Tested before the loop, so a template with more than six buttons fails without writing past
  // the array.
  bool complete = layout.buttons.size() <= kMaxBarButtons;
  for (const MenuBarButton& source : layout.buttons) {
    if (!complete) break;
    // The button is counted before its parts are loaded, so when one fails the caller's
    // FreeBarMenus still reaches the menus copied so far.
    BarButton& button = bar.buttons[bar.buttonCount++];
    button.command = source.command;
    if (LoadStringW(instance, source.labelString, button.label, kMaxLabelChars) <= 0)
      complete = false;
    if (source.dropDown) {
      const bool known =
          menu && source.subMenu >= 0 && static_cast<size_t>(source.subMenu) < menu->popups.size();
      // NewMenu also gives null when its table is full, and the bar then fails just as it does for
      // an unknown popup.
      button.menu = known ? NewMenu(menu->popups[source.subMenu]) : nullptr;
      if (!button.menu) complete = false;
    }
    const int width =
        look::TextWidth(dc, button.label, look::UiFont(look::Font::Normal)) + 2 * kButtonPadding;
    button.left = x;
    // A 30-pixel label makes a 50-pixel button; a 10-pixel label would make 30 and is widened to
    // 44.
    button.right = x + std::max(width, kMinimumButtonWidth);
    x = button.right;
  }
  DeleteDC(dc);
  return complete;
}

int ButtonAt(const MenuBarRecord& bar, int x) {
  for (int i = 0; i < bar.buttonCount; ++i)
    if (x >= bar.buttons[i].left && x < bar.buttons[i].right) return i;
  // Reached for the empty part of the strip to the right of the last button.
  return -1;
}

void SetPressed(MenuBarRecord& bar, int button) {
  if (bar.pressed == button) return;
  bar.pressed = button;
  InvalidateRect(bar.window, nullptr, FALSE);
  // Painted now, because OpenDropDown goes straight on into TrackMenu and the button should look
  // pressed while the menu is up.
  UpdateWindow(bar.window);
}

void DrawBar(HDC dc, const MenuBarRecord& bar, int width) {
  look::FillBox(dc, {0, 0, width, look::kBarHeight}, look::kPaper);
  look::FillBox(dc, {0, 0, width, 1}, look::kInk);
  const HFONT font = look::UiFont(look::Font::Normal);
  for (int i = 0; i < bar.buttonCount; ++i) {
    const BarButton& button = bar.buttons[i];
    const RECT box{button.left, 1, button.right, look::kBarHeight};
    const bool down = i == bar.pressed;
    if (down) look::FillBox(dc, box, look::kInk);
    look::DrawTextIn(dc, button.label, box, DT_CENTER | DT_VCENTER, font,
                     down ? look::kPaper : look::kInk);
    look::FillBox(dc, {button.right - 1, 5, button.right, look::kBarHeight - 4}, look::kInk);
  }
}

void SendCommand(HWND owner, int command) {
  // Posted rather than sent: the owner handles the command later from its message loop, when the
  // bar's own handler is done and the bar may be destroyed.
  PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

void OpenDropDown(MenuBarRecord& bar, int index, MenuOpening opening) {
  // Copied first, because the bar can be destroyed while TrackMenu runs and its slot cleared or
  // given to another. Afterwards only these copies are used, and the record is looked up again.
  const HWND window = bar.window;
  const HWND owner = bar.owner;
  RECT frame{};
  GetWindowRect(window, &frame);
  SetPressed(bar, index);
  // The button's edge is relative to the bar, so the bar's screen position is added; the bar's top
  // edge is passed as the menu's vertical position.
  const int command =
      TrackMenu(bar.buttons[index].menu, frame.left + bar.buttons[index].left, frame.top, opening);
  if (MenuBarRecord* still = FindBar(window)) SetPressed(*still, -1);
  // Zero means that nothing was chosen.
  if (command != 0) SendCommand(owner, command);
}

void OnButtonDown(MenuBarRecord& bar, int x) {
  if (!IsWindowEnabled(bar.owner)) return;  // a modal window is up over the owner
  const int index = ButtonAt(bar, x);
  if (index < 0) return;
  if (bar.buttons[index].menu) OpenDropDown(bar, index, MenuOpening::ByStylus);
  else SetPressed(bar, index);
}

// The menu key (F10 or the Menu key) opens the bar's first drop-down.
void OnMenuKey(MenuBarRecord& bar) {
  if (!IsWindowEnabled(bar.owner)) return;
  for (int i = 0; i < bar.buttonCount; ++i) {
    if (!bar.buttons[i].menu) continue;
    OpenDropDown(bar, i, MenuOpening::ByKey);
    return;
  }
}

void OnButtonUp(MenuBarRecord& bar, int x) {
  const int index = bar.pressed;
  // The pressed look of a drop-down belongs to OpenDropDown, which clears it once the menu closes,
  // so lifting the stylus must not touch it.
  if (index < 0 || bar.buttons[index].menu) return;
  SetPressed(bar, -1);
  // Sliding off the button before lifting the stylus cancels the command.
  if (ButtonAt(bar, x) == index) SendCommand(bar.owner, bar.buttons[index].command);
}

}  // namespace

LRESULT MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null during the messages that CreateWindowExW sends, since the record is stored only after it
  // returns; hence the tests of bar below.
  MenuBarRecord* bar = FindBar(window);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT box{};
      GetClientRect(window, &box);
      if (dc && bar) DrawBar(dc, *bar, box.right);
      // BeginPaint and EndPaint run even without a record; otherwise the window would stay invalid
      // and WM_PAINT would keep coming.
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // DrawBar fills the whole strip, so erasing first would only add flicker.
      return 1;
    case WM_LBUTTONDOWN:
      if (bar) OnButtonDown(*bar, GET_X_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (bar) OnButtonUp(*bar, GET_X_LPARAM(lParam));
      return 0;
    case WM_KEYDOWN:
      if (bar && (wParam == VK_F10 || wParam == VK_APPS)) OnMenuKey(*bar);
      return 0;
    // lParam carries a button's command, and the answer is its popup's handle, or 0 for a plain or
    // unknown button.
    case SHCMBM_GETSUBMENU:
      if (bar)
        for (int i = 0; i < bar->buttonCount; ++i)
          if (bar->buttons[i].command == static_cast<int>(lParam) && bar->buttons[i].menu)
            return reinterpret_cast<LRESULT>(bar->buttons[i].menu);
      return 0;
    case WM_DESTROY:
      if (bar) {
        // The menus go first, because clearing the record loses their handles.
        FreeBarMenus(*bar);
        *bar = MenuBarRecord{};
        ShowNewestBar();
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  if (!info || !IsWindow(info->hwndParent)) return FALSE;
  info->hwndMB = nullptr;
  const HINSTANCE instance = info->hInstRes ? info->hInstRes : GetModuleHandleW(nullptr);
  const MenuBarTemplate* layout =
      LoadTemplate<MenuBarTemplate>(instance, static_cast<int>(info->nToolBarId), RT_RCDATA);
  if (!layout) return FALSE;
  auto slot =
      std::find_if(bars.begin(), bars.end(), [](const MenuBarRecord& bar) { return !bar.window; });
  if (slot == bars.end()) return FALSE;
  // Built in a local, so a failure leaves the table untouched. The pressed index needs its -1 set
  // by hand, as zero would mean the first button.
  MenuBarRecord bar{};
  bar.pressed = -1;
  bar.owner = info->hwndParent;
  if (!BuildButtons(bar, *layout, instance)) {
    FreeBarMenus(bar);
    return FALSE;
  }
  EnsureUiClasses();
  // These figures stand if the work area cannot be read.
  RECT work{0, 0, look::kScreenWidth, 268};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The bar sits directly under the work area and takes no activation when tapped. It is created
  // with no parent or owner window, so the system will not destroy it along with info->hwndParent;
  // DestroyMenuBarsOf has to do that.
  bar.window = CreateWindowExW(WS_EX_NOACTIVATE, kMenuBarClass, nullptr, WS_POPUP, work.left,
                               work.bottom, work.right - work.left, look::kBarHeight, nullptr,
                               nullptr, instance, nullptr);
  if (!bar.window) {
    FreeBarMenus(bar);
    return FALSE;
  }
  bar.serial = nextSerial++;
  *slot = bar;
  // The window was created without WS_VISIBLE, so this call is what shows it, and it finds the bar
  // only because the slot is already filled.
  ShowNewestBar();
  // Painted at once: what runs before the message loop (the intro) shows
  // the bar from its first frame.
  UpdateWindow(bar.window);
  info->hwndMB = bar.window;
  return TRUE;
}

void DestroyMenuBarsOf(HWND owner) {
  for (MenuBarRecord& bar : bars) {
    if (!bar.window || bar.owner != owner) continue;
    DestroyWindow(bar.window);
    // After a normal destruction MenuBarProc has already cleared this same record, so the window
    // reads null here.
    if (bar.window) {  // the window went without its WM_DESTROY
      FreeBarMenus(bar);
      bar = MenuBarRecord{};
    }
  }
  ShowNewestBar();
}

bool IsMenuBarOf(HWND window, HWND owner) {
  const MenuBarRecord* bar = FindBar(window);
  return bar && bar->owner == owner;
}

int FirstBarCommand(HWND owner) {
  const MenuBarRecord* newest = nullptr;
  for (const MenuBarRecord& bar : bars)
    if (bar.window && bar.owner == owner && (!newest || bar.serial > newest->serial)) newest = &bar;
  if (!newest) return 0;
  for (int i = 0; i < newest->buttonCount; ++i)
    if (!newest->buttons[i].menu) return newest->buttons[i].command;
  return 0;
}
