// The message boxes the platform's services put up, recorded instead of
// shown. services_tests is linked with the linker putting the functions of
// told_boxes.cpp in front of the platform's MessageBoxW and GetActiveWindow
// (tests/platform_services/CMakeLists.txt). While a test sets `owner`, it stands as the active
// window and each box is recorded and answered with IDOK; otherwise both
// calls go through to the platform.
#pragma once
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct ToldBox {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
};

struct ToldBoxes {
  HWND owner = nullptr;
  std::vector<ToldBox> boxes;
};

extern ToldBoxes toldBoxes;
