// A headless run with windows whose procedure records every message it
// gets; a test can give it extra behaviour per message.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "platform/wm/window_manager.h"

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // on the virtual clock when it arrived
};

class WmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level window of the recording class, white background.
  HWND MakeWindow(RECT rect, DWORD style = WS_VISIBLE, HWND owner = nullptr,
                  LPCWSTR title = u"Test", DWORD exStyle = 0);
  HWND MakeChild(HWND parent, RECT rect, DWORD style = WS_VISIBLE, int id = 1);
  // Dispatches messages until GetMessageW gives 0; returns WM_QUIT's wParam.
  int RunLoop();
  // The messages one window got, by name, in order (those named in `only` if given).
  std::vector<std::string> NamesFor(HWND window, std::vector<UINT> only = {}) const;
  std::vector<Received> Of(HWND window, UINT message) const;
  // Writes the screen next to the test binary's temporary files, for a failure message.
  std::string SaveScreen(const char* name) const;

  // Runs before the recording procedure's default answer; returns true when it answered.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
  std::vector<Received> log;

  static LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static WmTest* current;
};

std::string Name(UINT message);
