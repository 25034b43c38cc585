#include "tests/support/told_boxes.h"

#include "platform/shell_ui.h"
#include "platform/window.h"

ToldBoxes toldBoxes;

// The linker's names for the wrapped calls (-Wl,--wrap=<name>), of the
// platform's C++ functions:
//   _Z11MessageBoxWP12WindowObjectPKDsS2_j  MessageBoxW(HWND, LPCWSTR, LPCWSTR, UINT)
//   _Z15GetActiveWindowv                     GetActiveWindow()
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
int __real__Z11MessageBoxWP12WindowObjectPKDsS2_j(HWND owner, LPCWSTR text, LPCWSTR caption,
                                                  UINT type);
HWND __real__Z15GetActiveWindowv();

int __wrap__Z11MessageBoxWP12WindowObjectPKDsS2_j(HWND owner, LPCWSTR text, LPCWSTR caption,
                                                  UINT type) {
  if (toldBoxes.owner == nullptr)
    return __real__Z11MessageBoxWP12WindowObjectPKDsS2_j(owner, text, caption, type);
  toldBoxes.boxes.push_back({owner, text ? text : u"", caption ? caption : u"", type});
  return IDOK;
}

HWND __wrap__Z15GetActiveWindowv() {
  return toldBoxes.owner != nullptr ? toldBoxes.owner : __real__Z15GetActiveWindowv();
}
}
// NOLINTEND(bugprone-reserved-identifier)
