// The SDL2 backend in a real X server: a private Xvfb is started for the
// test; the window's size at scale 2, and a click sent with xdotool that
// comes back as WM_LBUTTONDOWN at the logical point.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "platform/windows.h"
#include "platform/wm/window_manager.h"

// Runs one window of the SDL backend against an X server that the fixture starts and stops. The
// test creates the window, checks its size in pixels and its title, then has xdotool click in it
// from another process. The click travels through the X server, SDL and the message loop to
// ClickProc, which stores the point in lastDown and ends the loop. The exit code tells a click (0)
// from a timeout (1).
extern char** environ;

namespace {

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // Starting at 70 to 119 by process id keeps parallel runs apart: pid 1234 starts at 104. A
    // display whose socket exists is taken and passed over.
    for (int n = 70 + getpid() % 50; n < 200 && !server; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      struct stat info{};
      if (stat(socket.c_str(), &info) == 0) continue;
      display = ":" + std::to_string(n);
      const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "800x700x24", "-nolisten", "tcp", nullptr};
      // On failure the pid is unspecified, so it is put back to 0 and the loop tries the next
      // number.
      if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) server = 0;
      // Waits up to 100 * 20 ms = 2 s for the server to create its socket.
      for (int i = 0; i < 100 && stat(socket.c_str(), &info) != 0; ++i) usleep(20000);
    }
    ASSERT_NE(server, 0) << "no Xvfb";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("VEDEDUDA_SCALE", "2", 1);
    UseBackend(&SdlBackend());
    ResetWindowManager();
  }
  void TearDown() override {
    ResetWindowManager();
    // Closed while the server still runs, since Xlib ends the process when its connection breaks.
    SdlBackend().close();
    // Still 0 when SetUp skipped, because TearDown runs then too.
    if (server) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
  std::string display;
  pid_t server = 0;
};

POINT lastDown{-1, -1};

LRESULT ClickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    lastDown = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    PostQuitMessage(0);
  }
  if (message == WM_TIMER) PostQuitMessage(1);  // the click never came
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(SdlWindowTest, OpensAtScaleTwoAndTurnsAClickIntoALogicalTap) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ClickProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = u"SdlClick";
  RegisterClassW(&windowClass);
  HWND w = CreateWindowExW(0, u"SdlClick", u"Vededuda click test", WS_VISIBLE, 0, 0, 240, 268, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  UpdateWindow(w);
  PresentScreen();
  ASSERT_NE(SdlWindow(), nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(SdlWindow(), &width, &height);
  // 240 logical units * 2.
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 588);
  EXPECT_STREQ(SDL_GetWindowTitle(SdlWindow()), "Vededuda click test");

  // Let the window be mapped and shown before the click comes.
  MSG msg{};
  for (int i = 0; i < 30; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    usleep(10000);
  }
  // Desktop point (101, 201) is logical (50, 100), which is client (50, 100).
  const std::string click = "xdotool search --sync --onlyvisible --name 'Vededuda click test' "
                            "mousemove --window %1 101 201 click 1 >/dev/null 2>&1";
  ASSERT_EQ(std::system(click.c_str()), 0);
  // Bounds the wait: without a click, WM_TIMER ends the loop after 5 s with code 1.
  SetTimer(w, 1, 5000, nullptr);
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  EXPECT_EQ(msg.wParam, 0u) << "no click within 5 s";
  // 101 / 2 and 201 / 2 round down to 50 and 100.
  EXPECT_EQ(lastDown.x, 50);
  EXPECT_EQ(lastDown.y, 100);
}

}  // namespace
