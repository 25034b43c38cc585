// The one place where the whole window is painted, and the pulse timer that
// every paint suspends: the paint shows the focus cell still, and the pulse
// starts again from its largest size afterwards.
#include "rules/bubble_set.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "shell/shell.h"
#include "view/board_paint.h"
#include "view/intro.h"
#include "view/main_window.h"
#include "view/pulse.h"
#include "view/score_bubble.h"

namespace {

// The start-up paint draws nothing: it measures the display, and a display
// without colour gets the grayscale set before any sheet is loaded.
void ProbeDisplay(HDC dc) {
  ColorDepth = GetDeviceCaps(dc, COLORRES);
  if (ColorDepth < kFullColorBits) settings.bubbleSet = BubbleSet::Grayscale;
}

}  // namespace

LRESULT OnPaint(HWND window, UINT, WPARAM, LPARAM) {
  const int32_t pulseWas = settings.pulseEnabled;
  settings.pulseEnabled = 0;
  StopPulseTimer();

  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (selection.active == 1) RestoreScoreBubbleArea(window, dc);
  if (sharedWords.SplashShowing == 1) {
    PaintBoard(window, dc);
    DrawSplash(dc);
  } else if (firstActivation == 0) {
    PaintBoard(window, dc);
  } else {
    ProbeDisplay(dc);
  }
  if (sharedWords.SplashShowing != 1 && status.gameInProgress == 1 && selection.active == 1) {
    DrawScoreBubble(window, dc, -1, -1, false);
  }
  EndPaint(window, &paint);

  settings.pulseEnabled = pulseWas;
  StartPulseTimer();
  return 0;
}

// Without a game in progress every tick would be ignored, so no timer runs
// then and an idle splash or a finished board costs nothing.
void StartPulseTimer() {
  if (settings.pulseEnabled == 0 || status.gameInProgress == 0) return;
  pulse = {game.cellSize - 2, -1};
  SetTimer(MainWindow, kPulseTimerId, kPulsePeriod, nullptr);
}

void StopPulseTimer() { KillTimer(MainWindow, kPulseTimerId); }
