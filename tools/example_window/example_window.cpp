/*
 * Shows a window that draws a line of text and a blinking square and puts a red mark where it is
 * tapped. RunExampleWindow registers the class, makes the window, starts the timers and pumps
 * messages, which ExampleProc hands to the drawing functions. The blink timer flips blinkOn, and
 * both it and painting draw the square from that flag, so a repaint keeps the current phase.
 */
#include "tools/example_window/example_window.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kBlinkTimer = 1;
constexpr UINT kBlinkMs = 142;
constexpr UINT kExitTimer = 2;
// The right and bottom edges are exclusive, so the square is 30 pixels on each side.
constexpr RECT kSquare{200, 10, 230, 40};
constexpr int kMark = 3;  // half the side of a tap's mark

bool blinkOn = false;

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  // The brush belongs to this function; without the delete, each blink and tap would leak a GDI
  // object.
  DeleteObject(brush);
}

void DrawSquare(HDC dc) { Fill(dc, kSquare, blinkOn ? RGB(0, 120, 215) : RGB(255, 255, 255)); }

void OnPaint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  const WCHAR text[] = u"Tap anywhere";
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, 10, 16, 0, nullptr, text, static_cast<UINT>(std::size(text) - 1), nullptr);
  DrawSquare(dc);
  EndPaint(window, &paint);
}

// Draws straight to the window and stores nothing, so OnPaint cannot bring a mark back. The + 1
// makes up for the exclusive edges: a tap at 40, 100 fills 37 to 43 by 97 to 103, centred on the
// tap.
void OnTap(HWND window, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  HDC dc = GetDC(window);
  Fill(dc, {x - kMark, y - kMark, x + kMark + 1, y + kMark + 1}, RGB(200, 0, 0));
  ReleaseDC(window, dc);
}

void OnBlink(HWND window) {
  blinkOn = !blinkOn;
  HDC dc = GetDC(window);
  DrawSquare(dc);
  ReleaseDC(window, dc);
}

LRESULT ExampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_LBUTTONDOWN:
      OnTap(window, lParam);
      return 0;
    case WM_TIMER:
      if (wParam == kBlinkTimer) OnBlink(window);
      // Closing goes through WM_CLOSE and WM_DESTROY, the same way as when the user closes the
      // window.
      if (wParam == kExitTimer) PostMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int RunExampleWindow(DWORD exitAfterMs) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ExampleProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = u"ExampleWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateWindowExW(0, u"ExampleWindow", u"Example window", WS_VISIBLE, work.left,
                                work.top, work.right - work.left, work.bottom - work.top, nullptr,
                                nullptr, nullptr, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetTimer(window, kBlinkTimer, kBlinkMs, nullptr);
  if (exitAfterMs > 0) SetTimer(window, kExitTimer, exitAfterMs, nullptr);
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The quit message carries the code given to PostQuitMessage, here 0.
  return static_cast<int>(msg.wParam);
}

// The first matching argument wins, so --exit-after=2100 gives 2100. Text that is not a number
// gives 0, which starts no exit timer.
DWORD ExitAfterFromArguments(int argc, char** argv) {
  constexpr const char* kOption = "--exit-after=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0)
      return static_cast<DWORD>(std::strtoul(argv[i] + std::strlen(kOption), nullptr, 10));
  return 0;
}
