/*
 * Opens the main window before the base set-up, paints its client area white through a DC kept for
 * the whole test, and on tear-down gives that DC back before the window closes.
 */
#include "view_window.h"

#include "platform/headless/headless.h"
#include "view/main_window.h"

void WindowTest::SetUp() {
  ASSERT_NE(OpenViewWindow(), nullptr);
  ViewTest::SetUp();
  windowDC = GetDC(MainWindow);
  const RECT all{0, 0, 240, 268};
  FillRect(windowDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void WindowTest::TearDown() {
  // A failed ASSERT in SetUp skips the test body but not TearDown, so the DC may still be null
  // here.
  if (windowDC) ReleaseDC(MainWindow, windowDC);
  windowDC = nullptr;
  if (other) DestroyWindow(other);
  other = nullptr;
  ViewTest::TearDown();
  CloseViewWindow();
}

std::vector<COLORREF> WindowTest::ScreenBox(RECT box) const {
  std::vector<COLORREF> out;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) out.push_back(ScreenAt(x, y));
  }
  return out;
}

void WindowTest::SetMainActive(bool active) {
  if (active) {
    SetForegroundWindow(MainWindow);
    return;
  }
  // Made on first use and kept, so later calls only bring it forward.
  if (!other) {
    other = CreateWindowExW(0, u"ViewHarness", u"Other", WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ShowWindow(other, SW_SHOW);
  SetForegroundWindow(other);
}

std::string WindowTest::SaveScreen(const char* name) const {
  const std::string path = ::testing::TempDir() + name + ".png";
  const bool written = HeadlessWritePng(path);
  return written ? "\nscreen written to " + path : "\nscreen could not be written";
}
