// Tests on a real main window of the headless backend: its pixels are read
// back through the window's DC, and a failing test can save the screen.
#pragma once

#include <string>
#include <vector>

#include "view_fixture.h"

class WindowTest : public ViewTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  HDC WindowDC() const { return windowDC; }
  COLORREF ScreenAt(int x, int y) const { return GetPixel(windowDC, x, y); }
  // The pixels of a box of the client area, row after row.
  std::vector<COLORREF> ScreenBox(RECT box) const;
  // The whole client area.
  std::vector<COLORREF> ScreenPixels() const { return ScreenBox({0, 0, 240, 268}); }
  // Makes the main window the active one, or puts another window in front.
  void SetMainActive(bool active);
  // Writes the screen to <name>.png in the test's temporary folder and
  // returns a note with the path, to stream into a failure message.
  std::string SaveScreen(const char* name) const;

 private:
  HDC windowDC = nullptr;
  HWND other = nullptr;
};
