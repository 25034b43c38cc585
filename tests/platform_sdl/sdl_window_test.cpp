// The SDL2 backend in a real X server: a private Xvfb is started for the
// test; the window's size at scale 2, and a click sent with xdotool that
// comes back as WM_LBUTTONDOWN at the logical point. Then how the backend
// sleeps and what wakes it: a raise from another thread, the signals of a
// close, the clock; the compose table given back after the window opens;
// the sound device opened by a sound and closed when quiet (SDL's dummy
// audio driver, so nothing is heard); a connection tried again on X11.
// Then the handheld's controls: game pads through SDL's virtual joystick,
// and fingers pushed into SDL's queue as the X server's touch screen would
// bring them.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_text.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/windows.h"
#include "platform/wm/window_manager.h"
#include "tests/support/private_x.h"
#include "tests/support/virtual_pad.h"

extern char** environ;

namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    display = StartXvfb(server, screenSize);
    ASSERT_FALSE(display.empty()) << "no Xvfb";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("VEDEDUDA_SCALE", "2", 1);
    UseBackend(&SdlBackend());
    ResetWindowManager();
  }
  void TearDown() override {
    ResetWindowManager();
    SdlBackend().close();
    StopXvfb(server);
  }
  std::string display;
  pid_t server = 0;
  const char* screenSize = "800x700x24";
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

HWND MakeClickWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ClickProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = u"SdlClick";
  RegisterClassW(&windowClass);
  HWND w = CreateWindowExW(0, u"SdlClick", u"Vededuda click test", WS_VISIBLE, 0, 0, 240, 268,
                           nullptr, nullptr, nullptr, nullptr);
  if (!w) return nullptr;
  UpdateWindow(w);
  PresentScreen();
  return w;
}

// Lets the window be mapped and shown before anything is sent to it.
void Settle() {
  MSG msg{};
  for (int i = 0; i < 30; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    usleep(10000);
  }
}

// A click at a desktop point of the window; the logical point that came
// back as WM_LBUTTONDOWN, or (-1, -1) when none came within 5 s.
POINT ClickAt(HWND w, int x, int y) {
  lastDown = {-1, -1};
  const std::string click =
      "xdotool search --sync --onlyvisible --name 'Vededuda click test' mousemove --window %1 " +
      std::to_string(x) + " " + std::to_string(y) + " click 1 >/dev/null 2>&1";
  if (std::system(click.c_str()) != 0) return lastDown;
  SetTimer(w, 1, 5000, nullptr);
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  KillTimer(w, 1);
  return lastDown;
}

// Resizes the desktop window from outside, as a window manager would, and
// waits until SDL has seen the new size.
bool ResizeTo(int width, int height) {
  const std::string resize =
      "xdotool search --onlyvisible --name 'Vededuda click test' windowsize --sync %1 " +
      std::to_string(width) + " " + std::to_string(height) + " >/dev/null 2>&1";
  if (std::system(resize.c_str()) != 0) return false;
  for (int i = 0; i < 300; ++i) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    int w = 0, h = 0;
    SDL_GetWindowSize(SdlWindow(), &w, &h);
    if (w == width && h == height) return true;
    usleep(10000);
  }
  return false;
}

uint32_t DesktopPixel(int x, int y) {
  SDL_Surface* out = SDL_GetWindowSurface(SdlWindow());
  if (!out || x >= out->w || y >= out->h) return 0xFF000000u;
  const auto* row =
      static_cast<const uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], out->format, &r, &g, &b);
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

TEST_F(SdlWindowTest, OpensAtScaleTwoAndTurnsAClickIntoALogicalTap) {
  HWND w = MakeClickWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(SdlWindow(), nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(SdlWindow(), &width, &height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 588);
  EXPECT_STREQ(SDL_GetWindowTitle(SdlWindow()), "Vededuda click test");
  Settle();
  // Desktop point (101, 201) is logical (50, 100), which is client (50, 100).
  const POINT at = ClickAt(w, 101, 201);
  EXPECT_EQ(at.x, 50);
  EXPECT_EQ(at.y, 100);
}

// A picture of the screen's size whose every pixel differs from those
// beside it, for the backend to present and read back.
std::array<uint32_t, 240 * 294> picture{};
const uint32_t* PictureRow(int y, int left, int) { return picture.data() + y * 240 + left; }

std::vector<uint32_t> ShownRow(int y, int left, int right) {
  std::vector<uint32_t> row(static_cast<size_t>(right - left));
  if (!SdlBackend().shownRow(y, left, right, row.data())) return {};
  return row;
}

std::vector<uint32_t> PictureRowCopy(int y, int left, int right) {
  return {picture.begin() + y * 240 + left, picture.begin() + y * 240 + right};
}

// What the window shows is read back from its surface at scale 2, in
// logical pixels, as the last presents left it, so that the window manager
// can present only what differs from it.
TEST_F(SdlWindowTest, ThePictureShownIsReadBackFromTheWindowSurface) {
  ASSERT_TRUE(SdlBackend().open(240, 294));
  Settle();
  EXPECT_TRUE(ShownRow(0, 0, 240).empty()) << "a picture read back before any present";
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint32_t>(i * 2654435761u) >> 8;
  const ScreenRows rows{240, 294, PictureRow};
  const RECT whole{0, 0, 240, 294};
  SdlBackend().present(rows, std::span<const RECT>(&whole, 1));
  for (int y : {0, 1, 150, 293}) EXPECT_EQ(ShownRow(y, 0, 240), PictureRowCopy(y, 0, 240)) << y;

  // A part presented changes that part alone; a part of a row reads as it.
  picture[7 * 240 + 5] = 0x123456;
  picture[8 * 240 + 5] = 0x654321;  // changed, but not presented
  const RECT pixel{5, 7, 6, 8};
  SdlBackend().present(rows, std::span<const RECT>(&pixel, 1));
  EXPECT_EQ(ShownRow(7, 3, 9), PictureRowCopy(7, 3, 9));
  EXPECT_NE(ShownRow(8, 0, 240), PictureRowCopy(8, 0, 240))
      << "a row read back that was not presented";
  EXPECT_TRUE(ShownRow(294, 0, 240).empty()) << "a row below the screen";
}

// The window manager is told the least size, one logical screen; a window
// made larger shows the picture centred on white and maps clicks onto it,
// and one made smaller anyway (bare X enforces no hint) shows and maps its
// top-left part.
TEST_F(SdlWindowTest, KeepsItsLeastSizeAndMapsClicksAtEverySize) {
  HWND w = MakeClickWindow();
  ASSERT_NE(w, nullptr);
  int minWidth = 0, minHeight = 0;
  SDL_GetWindowMinimumSize(SdlWindow(), &minWidth, &minHeight);
  EXPECT_EQ(minWidth, 240);
  EXPECT_EQ(minHeight, 294);
  Settle();

  ASSERT_TRUE(ResizeTo(700, 650));
  PresentScreen();
  EXPECT_EQ(DesktopPixel(0, 0), 0xFFFFFFu) << "the border round the picture is the game's white";
  EXPECT_EQ(DesktopPixel(699, 649), 0xFFFFFFu);
  // Scale 2, centred: the picture begins at (110, 31).
  POINT at = ClickAt(w, 110 + 101, 31 + 201);
  EXPECT_EQ(at.x, 50);
  EXPECT_EQ(at.y, 100);

  ASSERT_TRUE(ResizeTo(200, 200));
  PresentScreen();
  at = ClickAt(w, 150, 120);
  EXPECT_EQ(at.x, 150) << "scale 1 from the top-left corner";
  EXPECT_EQ(at.y, 120);
}

class SdlLargeDisplayTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    screenSize = "1600x1200x24";
    SdlWindowTest::SetUp();
    unsetenv("VEDEDUDA_SCALE");
  }
};

TEST_F(SdlLargeDisplayTest, OpensAtTheLargestWholeScaleThatFitsTheDisplay) {
  ASSERT_TRUE(SdlBackend().open(240, 294));
  int width = 0, height = 0;
  SDL_GetWindowSize(SdlWindow(), &width, &height);
  EXPECT_EQ(width, 240 * 4) << "1200 / 294 is 4";
  EXPECT_EQ(height, 294 * 4);
}

// Under a window manager the frame counts: on an 800 x 600 display the
// picture fits at scale 2 (588 rows), the framed window does not.
class SdlFramedTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    screenSize = "800x600x24";
    SdlWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
    // openbox runs its startup command once it manages the screen; a window
    // mapped before that may wait for ever for its MapNotify inside SDL.
    char ready[] = "/tmp/vededuda-openbox.XXXXXX";
    ASSERT_NE(mkdtemp(ready), nullptr);
    readyFolder = ready;
    const std::string touch = "touch " + readyFolder + "/ready";
    const char* argv[] = {"openbox", "--sm-disable", "--startup", touch.c_str(), nullptr};
    if (posix_spawnp(&wm, "openbox", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      wm = 0;
    ASSERT_NE(wm, 0);
    const std::string flag = readyFolder + "/ready";
    for (int i = 0; i < 1500 && access(flag.c_str(), F_OK) != 0; ++i) usleep(20000);
    ASSERT_EQ(access(flag.c_str(), F_OK), 0) << "openbox did not start";
    unsetenv("VEDEDUDA_SCALE");
  }
  void TearDown() override {
    SdlWindowTest::TearDown();
    if (wm) {
      kill(wm, SIGTERM);
      waitpid(wm, nullptr, 0);
    }
    if (!readyFolder.empty()) {
      unlink((readyFolder + "/ready").c_str());
      rmdir(readyFolder.c_str());
    }
  }
  pid_t wm = 0;
  std::string readyFolder;
};

TEST_F(SdlFramedTest, TheWindowWithItsFrameFitsTheDisplay) {
  ASSERT_TRUE(SdlBackend().open(240, 294));
  int width = 0, height = 0;
  BackendEvent event;
  for (int i = 0; i < 100; ++i) {
    SdlBackend().waitEvent(&event, 30);
    SDL_GetWindowSize(SdlWindow(), &width, &height);
    if (width == 240) break;
  }
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 294);
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(SdlWindow(), &top, &left, &bottom, &right);
  EXPECT_GT(top, 0) << "openbox frames the window";
  EXPECT_LE(height + top + bottom, 600);
}

TEST(SdlStartScale, TheSettingWinsWhenItIsAScaleElseTheDisplayChooses) {
  struct Case {
    const char* setting;
    int usableWidth, usableHeight;
    int scale;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, 800, 700, 2}, {nullptr, 1920, 1050, 3}, {nullptr, 3840, 2100, 7}, {nullptr, 1000, 587, 1},
      {nullptr, 100, 100, 1}, {"3", 800, 700, 3},         {"1", 3840, 2100, 1},    {"8", 100, 100, 8},
      {"9", 800, 700, 2},     {"0", 800, 700, 2},         {"12", 800, 700, 2},     {"", 800, 700, 2},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(StartScale(c.setting, c.usableWidth, c.usableHeight, 240, 294), c.scale)
        << (c.setting ? c.setting : "unset") << " on " << c.usableWidth << " x " << c.usableHeight;
}

// Without a device the sound library's complaints stay off the terminal:
// one line says there is no sound, whatever is played afterwards.
TEST(SdlNoSoundDevice, SaysSoInOneLineOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  char path[] = "/tmp/vededuda-stderr-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  std::vector<uint8_t> samples(800, 128);
  for (int rate : {8000, 11025, 8000, 22050})
    SdlPlaySound(SoundData{samples.data(), samples.size(), rate, 8, 1});
  fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string written(4096, '\0');
  written.resize(
      static_cast<size_t>(std::max<ssize_t>(0, pread(file, written.data(), written.size(), 0))));
  close(file);
  unlink(path);
  SdlCloseAudio();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  EXPECT_NE(written.find("no sound"), std::string::npos) << written;
}

using Kind = BackendEvent::Kind;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

long MsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count());
}

// What the desktop sends on its own while a new window is mapped and shown.
bool FromTheDesktop(Kind kind) {
  return kind == Kind::Expose || kind == Kind::FocusGained || kind == Kind::FocusLost;
}

// The next event that is not the desktop's own within timeoutMs, each call
// of waitEvent given what is left; Kind::None when the time ran out.
Kind NextEvent(int timeoutMs) {
  const auto start = Clock::now();
  BackendEvent event;
  for (;;) {
    const long left = timeoutMs - MsSince(start);
    if (left <= 0 || !SdlBackend().waitEvent(&event, static_cast<int>(left))) return Kind::None;
    if (!FromTheDesktop(event.kind)) return event.kind;
  }
}

// Takes what the desktop sends while the window appears, until a short
// wait finds nothing (at most about three seconds).
void LetTheWindowSettle() {
  BackendEvent event;
  for (int i = 0; i < 15 && SdlBackend().waitEvent(&event, 200); ++i)
    ASSERT_TRUE(FromTheDesktop(event.kind)) << "unexpected event " << static_cast<int>(event.kind);
}

class SdlWaitTest : public SdlWindowTest {
 protected:
  void OpenScreen() {
    ASSERT_TRUE(SdlBackend().open(240, 294));
    ASSERT_NE(SdlWindow(), nullptr);
    LetTheWindowSettle();
  }
};

TEST_F(SdlWaitTest, ARaiseFromAnotherThreadWakesALongWaitOnce) {
  OpenScreen();
  for (int round = 0; round < 2; ++round) {
    std::thread listener([] {
      std::this_thread::sleep_for(milliseconds(150));
      SdlBackend().postRaise("");
    });
    const auto start = Clock::now();
    const Kind kind = NextEvent(8000);
    const long waited = MsSince(start);
    listener.join();
    ASSERT_EQ(kind, Kind::Raise) << "round " << round << ": the raise did not wake the wait";
    EXPECT_LT(waited, 6000) << "round " << round;
    // One raise is one event: the wake and SDL's copy of it bring no second.
    EXPECT_EQ(NextEvent(300), Kind::None) << "round " << round;
  }
  // Raises that come while nobody waits are each kept.
  std::thread([] {
    SdlBackend().postRaise("");
    SdlBackend().postRaise("");
  }).join();
  EXPECT_EQ(NextEvent(2000), Kind::Raise);
  EXPECT_EQ(NextEvent(2000), Kind::Raise);
  EXPECT_EQ(NextEvent(300), Kind::None);
}

TEST_F(SdlWaitTest, AWaitWithNothingToDoEndsAtItsTimeout) {
  OpenScreen();
  BackendEvent event;
  bool timedOut = false;
  for (int i = 0; i < 10 && !timedOut; ++i) {
    const auto start = Clock::now();
    if (SdlBackend().waitEvent(&event, 100)) {
      ASSERT_TRUE(FromTheDesktop(event.kind))
          << "unexpected event " << static_cast<int>(event.kind);
      continue;
    }
    timedOut = true;
    const long waited = MsSince(start);
    EXPECT_GE(waited, 95) << "returned before its time";
    EXPECT_LT(waited, 2000) << "slept past its time";
  }
  EXPECT_TRUE(timedOut);
  const auto start = Clock::now();
  EXPECT_FALSE(SdlBackend().waitEvent(&event, 0) && !FromTheDesktop(event.kind));
  EXPECT_LT(MsSince(start), 2000) << "a look at the queue slept";
}

TEST_F(SdlWaitTest, TheComposeTableIsGivenBackAfterTheWindowOpens) {
  const std::string mine = "/tmp/vededuda-compose-" + std::to_string(getpid());
  setenv("XCOMPOSEFILE", mine.c_str(), 1);
  ASSERT_TRUE(SdlBackend().open(240, 294));
  ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), mine);
  SdlBackend().close();

  unsetenv("XCOMPOSEFILE");
  ASSERT_TRUE(SdlBackend().open(240, 294));
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr) << std::getenv("XCOMPOSEFILE");
  SdlBackend().close();

  // An empty setting is a setting: it stays, and empty.
  setenv("XCOMPOSEFILE", "", 1);
  ASSERT_TRUE(SdlBackend().open(240, 294));
  ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "");
  SdlBackend().close();

  // As long as a path may be, it is given back whole; one longer than any
  // path is never set aside, and so stays whole too.
  for (const size_t length : {kHostTextBytes - 1, kHostTextBytes}) {
    const std::string longest(length, 'c');
    setenv("XCOMPOSEFILE", longest.c_str(), 1);
    ASSERT_TRUE(SdlBackend().open(240, 294));
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_TRUE(std::getenv("XCOMPOSEFILE") == longest) << length << " bytes";
    SdlBackend().close();
  }
  unsetenv("XCOMPOSEFILE");
}

bool SignalIsHandled(int signal) {
  struct sigaction now {};
  return sigaction(signal, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

// The signals of a close: SDL's two, and the end of the session (SIGHUP)
// and SIGQUIT, which would otherwise end the process wherever it stands.
TEST_F(SdlWaitTest, CloseSignalsWakeTheSleeperAndCloseTheWindow) {
  signal(SIGHUP, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  OpenScreen();
  // Without a handler the signal would end the test program itself.
  for (const int taken : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
    ASSERT_TRUE(SignalIsHandled(taken)) << strsignal(taken);
  struct Case {
    const char* name;
    void (*send)();
  };
  const Case cases[] = {
      {"SIGTERM to another thread", [] { raise(SIGTERM); }},
      {"SIGTERM to the process", [] { kill(getpid(), SIGTERM); }},
      {"SIGINT to the process", [] { kill(getpid(), SIGINT); }},
      {"SIGHUP to the process", [] { kill(getpid(), SIGHUP); }},
      {"SIGQUIT to the process", [] { kill(getpid(), SIGQUIT); }},
      {"SIGTERM again, to another thread", [] { raise(SIGTERM); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SignalIsHandled(SIGTERM)) << "before " << c.name;
    std::thread sender([&c] {
      std::this_thread::sleep_for(milliseconds(150));
      c.send();
    });
    const auto start = Clock::now();
    const Kind kind = NextEvent(8000);
    const long waited = MsSince(start);
    sender.join();
    ASSERT_EQ(kind, Kind::Close) << c.name << " did not wake the wait";
    EXPECT_LT(waited, 6000) << c.name;
    EXPECT_EQ(NextEvent(300), Kind::None) << c.name << " gave more than one close";
  }
}

// A program started with nohup has asked not to hear the end of the session.
TEST_F(SdlWaitTest, AnIgnoredSighupStaysIgnored) {
  signal(SIGHUP, SIG_IGN);
  OpenScreen();
  struct sigaction now {};
  ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

// SDL's queue full to the brim, as a flood of events could leave it: a
// signal must still end the game.
TEST_F(SdlWaitTest, ASignalIsAnsweredHoweverFullSdlsQueueIs) {
  OpenScreen();
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  int queued = 0;
  while (SDL_PushEvent(&user) == 1 && queued < 1'000'000) ++queued;
  ASSERT_GT(queued, 1000);
  kill(getpid(), SIGTERM);
  EXPECT_EQ(NextEvent(3000), Kind::Close);
  SDL_FlushEvent(SDL_USEREVENT);
}

int attemptsLeftToFail = 0;
int attemptsMade = 0;
bool FlakyAttempt(int, int) {
  ++attemptsMade;
  const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!hinted || std::string(hinted) != "x11")
    ADD_FAILURE() << "attempt under " << (hinted ? hinted : "no hint");
  SDL_SetError("attempt %d failed", attemptsMade);
  return attemptsLeftToFail-- <= 0;
}

// A connection that fails now and then is tried again, on X11 whatever
// SDL_VIDEODRIVER says, and quietly; one that never succeeds is given up
// within the second, with SDL's reason kept for the caller to tell.
TEST(SdlConnect, RetriesAFailedConnectionOnX11AndKeepsTheReasonOfOneThatNeverComes) {
  setenv("SDL_VIDEODRIVER", "wayland", 1);
  const struct {
    const char* what;
    int failures;
    bool opens;
  } cases[] = {{"at once", 0, true}, {"the third time", 2, true}, {"never", 1000, false}};
  for (const auto& c : cases) {
    attemptsLeftToFail = c.failures;
    attemptsMade = 0;
    ::testing::internal::CaptureStderr();
    const bool opened = SdlConnect(FlakyAttempt, 240, 294);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(opened, c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(attemptsMade, c.failures + 1) << c.what;
    } else {
      EXPECT_GT(attemptsMade, 2) << c.what;
      EXPECT_LT(attemptsMade, 1000) << c.what;
      EXPECT_EQ(std::string(SdlConnectFailure()),
                "attempt " + std::to_string(attemptsMade) + " failed");
    }
  }
  unsetenv("SDL_VIDEODRIVER");
}

class SdlSoundTest : public SdlWaitTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWaitTest::SetUp();
  }
  void TearDown() override {
    SdlWaitTest::TearDown();
    unsetenv("SDL_AUDIODRIVER");
  }
  // A tenth of a second of 8-bit mono square wave at 8 kHz.
  void Play() {
    std::vector<uint8_t> samples(800);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 ? 200 : 56;
    SdlBackend().playSound(SoundData{samples.data(), samples.size(), 8000, 8, 1});
  }
};

TEST_F(SdlSoundTest, TheDeviceOpensForASoundAndClosesAfterTwoQuietSeconds) {
  OpenScreen();
  EXPECT_EQ(SdlAudioDevice(), 0u) << "a device open before any sound";
  Play();
  const uint32_t first = SdlAudioDevice();
  ASSERT_NE(first, 0u) << "no device for the sound";
  EXPECT_EQ(SDL_GetAudioDeviceStatus(first), SDL_AUDIO_PLAYING);

  // One long wait with nothing else to do, as on a screen without a timer:
  // the wait wakes to close the device two seconds after the sound ends
  // (about 2.1 s here), not two seconds after it first looked.
  EXPECT_EQ(NextEvent(3300), Kind::None);
  EXPECT_EQ(SdlAudioDevice(), 0u) << "still open 3.3 s after a 0.1 s sound";
  EXPECT_EQ(SDL_GetAudioDeviceStatus(first), SDL_AUDIO_STOPPED);

  // The next sound opens it again, and a sound soon after finds it open.
  Play();
  const uint32_t second = SdlAudioDevice();
  ASSERT_NE(second, 0u) << "no device for the next sound";
  EXPECT_EQ(SDL_GetAudioDeviceStatus(second), SDL_AUDIO_PLAYING);
  EXPECT_EQ(NextEvent(500), Kind::None);
  EXPECT_EQ(SdlAudioDevice(), second) << "closed within half a second of the sound";
  Play();
  EXPECT_EQ(SdlAudioDevice(), second);
}

// A sound is queued whole however long it is: one that fills the static
// room, one a frame longer, and longer ones after it in what the system gives.
TEST_F(SdlSoundTest, ASoundIsQueuedWholeHoweverLongItIs) {
  OpenScreen();
  constexpr size_t kStaticFrames = size_t{64} * 1024;
  for (const size_t frames :
       {kStaticFrames, kStaticFrames + 1, 3 * kStaticFrames, 2 * kStaticFrames}) {
    std::vector<uint8_t> samples(frames * 2);  // 16-bit mono at 8 kHz: seconds of it
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
    SdlBackend().playSound(SoundData{samples.data(), samples.size(), 8000, 16, 1});
    ASSERT_NE(SdlAudioDevice(), 0u);
    const Uint32 queued = SDL_GetQueuedAudioSize(SdlAudioDevice());
    EXPECT_LE(queued, samples.size()) << frames << " frames";
    EXPECT_GT(queued + 16 * 1024, samples.size())
        << frames << " frames";  // but a buffer or so played
  }
}

// The pads and fingers come to a window that has the keyboard focus, as
// the player's window has; SDL hears pads only then. Pads plug into a
// folder of the test's own (tests/support/virtual_pad.h).
class SdlHandheldTest : public SdlWaitTest {
 protected:
  void FocusScreen() {
    UsePrivatePadFolder();
    OpenScreen();
    if (SDL_GetKeyboardFocus() != SdlWindow()) SDL_SetWindowInputFocus(SdlWindow());
    BackendEvent event;
    for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != SdlWindow(); ++i)
      SdlBackend().waitEvent(&event, 20);
    ASSERT_EQ(SDL_GetKeyboardFocus(), SdlWindow()) << "the window never had the focus";
  }
};

struct Key {
  Kind kind;
  UINT key;
  bool operator==(const Key&) const = default;
};

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& k : keys)
    text += (k.kind == Kind::KeyDown ? "down " : "up ") + std::to_string(k.key) + "; ";
  return text;
}

// The keys that come within timeoutMs, presses and releases only: the
// repeats of a key already down are left out.
std::vector<Key> KeysWithin(int timeoutMs) {
  static std::array<bool, 256> down{};
  std::vector<Key> keys;
  const auto start = Clock::now();
  BackendEvent event;
  for (long left = timeoutMs; left > 0; left = timeoutMs - MsSince(start)) {
    if (!SdlBackend().waitEvent(&event, static_cast<int>(left))) break;
    if (event.kind != Kind::KeyDown && event.kind != Kind::KeyUp) continue;
    const bool pressed = event.kind == Kind::KeyDown;
    if (pressed && down[event.key & 0xFF]) continue;
    down[event.key & 0xFF] = pressed;
    keys.push_back({event.kind, event.key});
  }
  return keys;
}

TEST_F(SdlHandheldTest, EachControlOfAPadIsTheKeyItStandsFor) {
  FocusScreen();
  (void)KeysWithin(300);
  EXPECT_FALSE(PadsStarted()) << "SDL's pads started with no pad";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0u);
  VirtualPad pad;
  ASSERT_TRUE(pad.Attach()) << SDL_GetError();
  (void)KeysWithin(300);  // the backend opens it
  ASSERT_EQ(PadsOpen(), 1);
  struct Case {
    const char* name;
    SDL_GameControllerButton button;
    std::vector<Key> keys;  // for a press and its release
  };
  const auto pressAndRelease = [](UINT key) {
    return std::vector<Key>{{Kind::KeyDown, key}, {Kind::KeyUp, key}};
  };
  const Case cases[] = {
      {"A", SDL_CONTROLLER_BUTTON_A, pressAndRelease(VK_RETURN)},
      {"B", SDL_CONTROLLER_BUTTON_B, pressAndRelease(VK_ESCAPE)},
      {"X",
       SDL_CONTROLLER_BUTTON_X,
       {{Kind::KeyDown, VK_CONTROL},
        {Kind::KeyDown, 'Z'},
        {Kind::KeyUp, 'Z'},
        {Kind::KeyUp, VK_CONTROL}}},
      {"Start", SDL_CONTROLLER_BUTTON_START, pressAndRelease(VK_F10)},
      {"Back", SDL_CONTROLLER_BUTTON_BACK, pressAndRelease(VK_F2)},
      {"pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, pressAndRelease(VK_LEFT)},
      {"pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pressAndRelease(VK_RIGHT)},
      {"pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, pressAndRelease(VK_UP)},
      {"pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, pressAndRelease(VK_DOWN)},
      {"Y", SDL_CONTROLLER_BUTTON_Y, {}},
      {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  for (const Case& c : cases) {
    pad.Button(c.button, true);
    std::vector<Key> keys = KeysWithin(150);
    pad.Button(c.button, false);
    const std::vector<Key> released = KeysWithin(150);
    keys.insert(keys.end(), released.begin(), released.end());
    EXPECT_EQ(keys, c.keys) << c.name << ": " << Describe(keys);
  }
}

TEST_F(SdlHandheldTest, TheLeftStickPastItsDeadZoneIsTheArrows) {
  FocusScreen();
  VirtualPad pad;
  ASSERT_TRUE(pad.Attach()) << SDL_GetError();
  (void)KeysWithin(300);
  struct Step {
    SDL_GameControllerAxis axis;
    Sint16 value;
    std::vector<Key> keys;
  };
  // clang-format off
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 16000,  {}},                          // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, 20000,  {{Kind::KeyDown, VK_RIGHT}}},
      {SDL_CONTROLLER_AXIS_LEFTX, 12000,  {}},                          // held until well back
      {SDL_CONTROLLER_AXIS_LEFTX, 5000,   {{Kind::KeyUp, VK_RIGHT}}},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {{Kind::KeyDown, VK_LEFT}}},
      {SDL_CONTROLLER_AXIS_LEFTY, -30000, {{Kind::KeyDown, VK_UP}}},  // a diagonal: both
      {SDL_CONTROLLER_AXIS_LEFTX, 0,      {{Kind::KeyUp, VK_LEFT}}},
      {SDL_CONTROLLER_AXIS_LEFTY, 30000,  {{Kind::KeyUp, VK_UP}, {Kind::KeyDown, VK_DOWN}}},
      {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},                          // the other stick
      {SDL_CONTROLLER_AXIS_LEFTY, 0,      {{Kind::KeyUp, VK_DOWN}}},
  };
  // clang-format on
  for (size_t i = 0; i < std::size(steps); ++i) {
    pad.Axis(steps[i].axis, steps[i].value);
    const std::vector<Key> keys = KeysWithin(150);
    EXPECT_EQ(keys, steps[i].keys) << "step " << i << ": " << Describe(keys);
  }
}

// A held direction repeats as a held key does: after a pause, then
// quickly, until it is let go; and a pad pulled out lets its keys go.
TEST_F(SdlHandheldTest, AHeldDirectionRepeatsAndAPadPulledOutLetsGo) {
  FocusScreen();
  VirtualPad pad;
  ASSERT_TRUE(pad.Attach()) << SDL_GetError();
  (void)KeysWithin(300);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  std::vector<long> presses;  // ms after the first
  const auto start = Clock::now();
  BackendEvent event;
  while (presses.size() < 4 && MsSince(start) < 5000)
    if (SdlBackend().waitEvent(&event, 100) && event.kind == Kind::KeyDown) {
      EXPECT_EQ(event.key, static_cast<UINT>(VK_RIGHT));
      presses.push_back(presses.empty() ? 0 : MsSince(start));
    }
  ASSERT_EQ(presses.size(), 4u) << "the held direction did not repeat";
  // The first press is stamped where it is given, so only a delay of the
  // repeats could move them; none comes early.
  EXPECT_GE(presses[1], 600) << "the first repeat came before the pause";
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_EQ(KeysWithin(300), (std::vector<Key>{{Kind::KeyUp, VK_RIGHT}}))
      << "the repeat goes on after the release";

  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(KeysWithin(150), (std::vector<Key>{{Kind::KeyDown, VK_DOWN}}));
  pad.Detach();
  EXPECT_EQ(KeysWithin(300), (std::vector<Key>{{Kind::KeyUp, VK_DOWN}}));
  EXPECT_EQ(PadsOpen(), 0) << "the pad pulled out is still open";
  EXPECT_EQ(NextEvent(800), Kind::None) << "a key repeats for a pad that is gone";

  // Plugged in again, it works at once.
  ASSERT_TRUE(pad.Attach()) << SDL_GetError();
  (void)KeysWithin(300);
  EXPECT_EQ(PadsOpen(), 1);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(KeysWithin(150), (std::vector<Key>{{Kind::KeyDown, VK_RETURN}}));
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(KeysWithin(150), (std::vector<Key>{{Kind::KeyUp, VK_RETURN}}));
}

// Fingers at desktop points of the window, pushed as SDL's X11 driver
// brings them: 0 at the first pixel, 1 at the last.
struct Finger {
  Uint32 type;  // SDL_FINGERDOWN or SDL_FINGERUP
  SDL_FingerID id;
  int x, y;
};

void Push(const Finger& f, int windowWidth, int windowHeight) {
  SDL_Event e{};
  e.tfinger.type = f.type;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = f.id;
  e.tfinger.x = static_cast<float>(f.x) / static_cast<float>(windowWidth - 1);
  e.tfinger.y = static_cast<float>(f.y) / static_cast<float>(windowHeight - 1);
  e.tfinger.pressure = 1;
  e.tfinger.windowID = SDL_GetWindowID(SdlWindow());
  SDL_PushEvent(&e);
}

void PushFocus(bool gained) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(SdlWindow());
  SDL_PushEvent(&e);
}

struct Stroke {
  Kind kind;
  int x, y;  // logical
  bool operator==(const Stroke&) const = default;
};

// The mouse events that come within timeoutMs.
std::vector<Stroke> StrokesWithin(int timeoutMs) {
  std::vector<Stroke> strokes;
  const auto start = Clock::now();
  BackendEvent event;
  for (long left = timeoutMs; left > 0; left = timeoutMs - MsSince(start)) {
    if (!SdlBackend().waitEvent(&event, static_cast<int>(left))) break;
    if (event.kind == Kind::MouseDown || event.kind == Kind::MouseUp)
      strokes.push_back({event.kind, event.x, event.y});
  }
  return strokes;
}

// The window at 700 x 650 shows the picture at scale 2 from (110, 31): a
// desktop point (110 + 2x, 31 + 2y) is the logical (x, y), and the window
// has a white margin round it.
TEST_F(SdlHandheldTest, TheFirstFingerIsTheStylusAndTheOthersAndTheMarginAreNothing) {
  FocusScreen();
  SDL_SetWindowSize(SdlWindow(), 700, 650);
  int w = 0, h = 0;
  for (int i = 0; i < 100 && w != 700; ++i) {
    (void)StrokesWithin(20);
    SDL_GetWindowSize(SdlWindow(), &w, &h);
  }
  ASSERT_EQ(w, 700);
  ASSERT_EQ(h, 650);
  const auto at = [](int x, int y) { return std::pair{110 + 2 * x, 31 + 2 * y}; };
  struct Case {
    const char* name;
    std::vector<Finger> fingers;
    std::vector<Stroke> strokes;
  };
  const auto [x50, y100] = at(50, 100);
  const auto [x60, y110] = at(60, 110);
  const auto [x239, y293] = at(239, 293);
  const Case cases[] = {
      {"one finger taps",
       {{SDL_FINGERDOWN, 7, x50, y100}, {SDL_FINGERUP, 7, x50, y100}},
       {{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 50, 100}}},
      {"the very corner of the picture",
       {{SDL_FINGERDOWN, 7, x239, y293}, {SDL_FINGERUP, 7, x239, y293}},
       {{Kind::MouseDown, 239, 293}, {Kind::MouseUp, 239, 293}}},
      {"a second finger while the first is down",
       {{SDL_FINGERDOWN, 1, x50, y100},
        {SDL_FINGERDOWN, 2, x60, y110},
        {SDL_FINGERUP, 2, x60, y110},
        {SDL_FINGERUP, 1, x50, y100}},
       {{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 50, 100}}},
      {"the first lifted before the second",
       {{SDL_FINGERDOWN, 1, x50, y100},
        {SDL_FINGERDOWN, 2, x60, y110},
        {SDL_FINGERUP, 1, x50, y100},
        {SDL_FINGERUP, 2, x60, y110}},
       {{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 50, 100}}},
      {"on the margin left of the picture",
       {{SDL_FINGERDOWN, 3, 109, y100}, {SDL_FINGERUP, 3, 109, y100}},
       {}},
      {"on the margin below it",
       {{SDL_FINGERDOWN, 3, x50, 31 + 588}, {SDL_FINGERUP, 3, x50, 31 + 588}},
       {}},
      {"a finger on the margin holds the screen",
       {{SDL_FINGERDOWN, 3, 50, 300},
        {SDL_FINGERDOWN, 4, x50, y100},
        {SDL_FINGERUP, 4, x50, y100},
        {SDL_FINGERUP, 3, 50, 300}},
       {}},
      {"lifted on the margin, the stroke ends at the picture's edge",
       {{SDL_FINGERDOWN, 5, x50, y100}, {SDL_FINGERUP, 5, 20, y100}},
       {{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 0, 100}}},
  };
  for (const Case& c : cases) {
    for (const Finger& f : c.fingers) Push(f, w, h);
    EXPECT_EQ(StrokesWithin(200), c.strokes) << c.name;
  }
}

// The touch that brings the window to the front acts as the click that
// does: while the program lets clicks through, and not while it does not.
TEST_F(SdlHandheldTest, TheTouchThatActivatesTheWindowCountsAsAClickDoes) {
  FocusScreen();
  const auto [w, h] = std::pair{480, 588};
  for (bool through : {true, false}) {
    SdlAllowClickThrough(through);
    PushFocus(false);
    Push({SDL_FINGERDOWN, 9, 101, 201}, w, h);
    PushFocus(true);
    Push({SDL_FINGERUP, 9, 101, 201}, w, h);
    const std::vector<Stroke> expected =
        through ? std::vector<Stroke>{{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 50, 100}}
                : std::vector<Stroke>{};
    EXPECT_EQ(StrokesWithin(200), expected) << (through ? "let through" : "held back");
    Push({SDL_FINGERDOWN, 9, 101, 201}, w, h);
    Push({SDL_FINGERUP, 9, 101, 201}, w, h);
    EXPECT_EQ(StrokesWithin(200),
              (std::vector<Stroke>{{Kind::MouseDown, 50, 100}, {Kind::MouseUp, 50, 100}}))
        << "with the focus, whatever the setting";
  }
  SdlAllowClickThrough(true);
}

}  // namespace
