// The program's life: one copy only, the saved state, the main window over
// the work area, what the player sees first, and the message loop.
#include "records/state_file.h"
#include "rules/cursor.h"
#include "rules/layout.h"
#include "rules/records.h"
#include "shell/shell.h"
#include "view/intro.h"
#include "view/main_window.h"
#include "view/surfaces.h"
#include "view/text.h"

HINSTANCE ModuleInstance;
HWND MenuBar;
int32_t firstActivation = 1;

namespace {

constexpr WCHAR kProgramName[] = u"Vededuda";  // window class and title alike

enum ExitCode : int { Normal = 0, NoClass = 1, NoWindow = 16 };

// A copy that already runs is brought to the front, with its first child.
bool RaiseRunningCopy() {
  HWND running = FindWindowW(kProgramName, kProgramName);
  if (!running) return false;
  SetForegroundWindow(running);
  if (HWND child = GetWindow(running, GW_CHILD)) SetForegroundWindow(child);
  return true;
}

// Shows the stored game, plays the intro, or starts a game.
void FirstActivation() {
  if (status.gameInProgress == 1) {
    LayoutBoard();
    InvalidateRect(MainWindow, nullptr, TRUE);
  } else if (settings.showIntro == 1) {
    PlayIntro();
  } else {
    OnNewGame(MainWindow, Command::New, nullptr, 0);
  }
  firstActivation = 0;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

void ResetRuntimeState() {
  selection.active = 0;
  sharedWords.IntroRunning = 0;
  sharedWords.SplashShowing = 0;
  runWords.undoAvailable = 0;
  runWords.feedsNewColumns = 0;
  SpriteSheet = nullptr;
  PulseSheet = nullptr;
  SpriteDC = nullptr;
  cursor = {0, 0};
}

int InitApplication(HINSTANCE instance) {
  ResetRuntimeState();
  LoadState();
  if (status.gameInProgress == 1) CenterCursor();

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
  windowClass.lpszClassName = kProgramName;
  if (RegisterClassW(&windowClass) == 0) return NoClass;

  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);
  PrepareViewFonts();
  return Normal;
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand) {
  ModuleInstance = instance;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateWindowExW(0, kProgramName, kProgramName, WS_VISIBLE, work.left, work.top,
                                work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                                instance, nullptr);
  if (!IsWindow(window)) return nullptr;
  ShowWindow(window, showCommand);
  UpdateWindow(window);  // the first paint probes the display's colour depth
  return window;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  if (RaiseRunningCopy()) return Normal;
  if (int failure = InitApplication(instance)) return failure;
  MainWindow = CreateMainWindow(instance, showCommand);
  if (!MainWindow) return NoWindow;
  SetUndoEnabled(status.gameInProgress == 1 && runWords.undoAvailable == 1);
  FirstActivation();
  StartPulseTimer();
  return RunMessageLoop();
}
