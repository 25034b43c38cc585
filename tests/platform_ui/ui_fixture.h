// A main window over the work area with a menu bar, as a program has it,
// on the scripted device; it records what reaches it.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/windows.h"
#include "tests/support/script.h"

namespace uitest {

// The resources of the tests: menu bar 12 ("New" 101, "Menu" 888 opening
// popup 0 of menu 100), bar 121 ("Done" 122), bar 125 ("Done" 122,
// "Reset" 127), and the picture "PICTURE" of 32 x 12 pixels.
constexpr UINT kMainBar = 12;
constexpr UINT kDoneBar = 121;
constexpr UINT kTwoButtonBar = 125;
constexpr int kNew = 101, kMenu = 888, kUndo = 106, kStatistics = 107, kOptions = 104, kAbout = 103,
              kExit = 110, kDone = 122, kReset = 127;

struct MainLog {
  std::vector<int> commands;  // WM_COMMAND identifiers, in order
  int paints = 0;
  int ticks = 0;
  int taps = 0;
  HWND activeAtLastTick = nullptr;
};
extern MainLog mainLog;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the main window's message loop until the script is played out.
  void RunMainLoop();
  // The screen is written to <test name>_<what>.png in the working folder.
  void Screenshot(const char* what);

  HWND main = nullptr;
  HWND mainBar = nullptr;
};

// Points on the main window's bar: its "New" and its "Menu" button.
constexpr POINT kNewButton{12, 281};
constexpr POINT kMenuButton{70, 281};

int TopLevelCount();  // live top-level windows

}  // namespace uitest
