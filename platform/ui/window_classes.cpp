// The shell's window classes, registered on first use.
#include "platform/ui/window_classes.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/window.h"

namespace {

// Pairs each window class name with the procedure that receives its messages. EnsureUiClasses
// registers the whole table on its first call, and has to run before a window of one of these
// classes is created, as TrackMenu does.
struct ClassEntry {
  LPCWSTR name;
  WNDPROC procedure;
};

// clang-format off
constexpr ClassEntry kClasses[] = {
    {kDialogClass, DialogWindowProc},
    {kMenuBarClass, MenuBarProc},
    {kPopupMenuClass, PopupMenuProc},
    {u"STATIC", StaticProc},
    {u"BUTTON", ButtonProc},
    {u"LISTBOX", ListProc},
    {u"msctls_updown32", UpDownProc},
};
// clang-format on

}  // namespace

void EnsureUiClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const ClassEntry& entry : kClasses) {
    // Fields left at zero give the class no background brush.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = entry.procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = entry.name;
    RegisterClassW(&windowClass);
  }
}
