/*
 * Gives view tests a real window on the headless backend and simple substitutes for the functions
 * the view calls outside itself. OpenViewWindow starts the backend and stores its window in
 * MainWindow, which MainClientRect, WindowPixels and CloseViewWindow then use. Drawing therefore
 * needs a successful open first. Cues are collected in playedCues, and pauses go to the platform's
 * Sleep.
 */
#include "tests/support/view_harness.h"

#include "platform/headless/headless.h"
#include "resources/program_identity.h"
#include "rules/operations.h"
#include "view/main_window.h"
#include "view/surfaces.h"

// Neither opening nor closing the window empties this, so cues pile up until a test clears them.
std::vector<SoundCue> playedCues;

void PlayCue(SoundCue cue) { playedCues.push_back(cue); }
void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
// The inflow can start a new game's queue, which asks for a seed and a save.
int32_t NewSeed() { return 1; }
void SaveState() {}
ClientRect MainClientRect() {
  RECT r{};
  GetClientRect(MainWindow, &r);
  return {r.left, r.top, r.right, r.bottom};
}
// The view is drawn here without turns: what a turn asks of the shell and
// the records does nothing.
void RepaintMainWindow() {}
void StartPulseTimer() {}
void StopPulseTimer() {}
void SetUndoEnabled(bool) {}
void EndGame() {}

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 268;

LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND OpenViewWindow() {
  UseIdentity(&GameIdentity());
  StartHeadless();
  // The class outlives the window, so later opens reuse it; a failed registration leaves this
  // false and is tried again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ViewWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"ViewHarness";
    registered = RegisterClassW(&windowClass) != 0;
  }
  MainWindow = CreateWindowExW(0, u"ViewHarness", u"View", WS_VISIBLE, 0, 0, kWidth, kHeight,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!MainWindow) return nullptr;
  ShowWindow(MainWindow, SW_SHOW);
  SetForegroundWindow(MainWindow);
  CreateViewSurfaces(MainWindow);
  return MainWindow;
}

void CloseViewWindow() {
  // The surfaces go while their window still exists; clearing MainWindow afterwards makes a
  // repeated close skip DestroyWindow.
  ReleaseViewSurfaces();
  if (MainWindow) DestroyWindow(MainWindow);
  MainWindow = nullptr;
}

std::vector<uint32_t> WindowPixels() {
  std::vector<uint32_t> out;
  HDC dc = GetDC(MainWindow);
  RECT client{};
  GetClientRect(MainWindow, &client);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // COLORREF keeps red in its low byte, so the channels are swapped: 0x00563412 is stored as
      // 0x123456.
      out.push_back((uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c));
    }
  }
  ReleaseDC(MainWindow, dc);
  return out;
}
