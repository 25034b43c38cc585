// The whole program on a desktop, played by a game pad alone: SDL's
// virtual joystick, plugged in while the program runs, after the program
// has shown that it starts nothing of SDL's pads without one. On the X11
// window (SDL2 backend) in a private Xvfb; on the native Wayland window
// when run under a compositor with no X display (pad_on_wayland.sh gives
// it a private weston). The script runs on the program's own thread, a
// step every few milliseconds from a thread timer of the program, whose
// wakes are also what a pad with no node of its own is read at. The
// menu's dialogs, a stored game played out to its result dialog, and the
// next game started with Back, without a key or a click.
#include <SDL.h>
#include <signal.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_pads.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wayland/wayland_backend.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "tests/shell/x_focus.h"
#include "tests/support/private_x.h"
#include "tests/support/program_fixture.h"
#include "tests/support/virtual_pad.h"
#include "view/main_window.h"

namespace {

using Button = SDL_GameControllerButton;

// One step of the pad's script: a control pressed or let go, or a wait
// until the program shows what the steps before should have made.
struct PadStep {
  const char* what;
  std::function<void(VirtualPad&)> act;  // null: a wait
  std::function<bool()> until;           // null: an action
};

struct PadScript {
  std::vector<PadStep> steps;
  size_t next = 0;
  Uint32 waitingSince = 0;
  std::string failure;  // the step that never came true
  VirtualPad* pad = nullptr;
};

PadScript padScript;
constexpr Uint32 kPatienceMs = 10000;
constexpr UINT kStepMs = 5;

bool Ended() { return padScript.next >= padScript.steps.size() || !padScript.failure.empty(); }

// Ends the run at the step that went wrong.
void Fail(const std::string& what) {
  padScript.failure = what;
  PostQuitMessage(2);
}

// The thread timer's tick: one step, or one look at what a wait waits for.
void RunStep(HWND, UINT, UINT, DWORD) {
  if (Ended()) return;
  const PadStep& step = padScript.steps[padScript.next];
  if (step.act) {
    step.act(*padScript.pad);
  } else if (!step.until()) {
    if (padScript.waitingSince == 0) padScript.waitingSince = SDL_GetTicks();
    if (SDL_GetTicks() - padScript.waitingSince > kPatienceMs) Fail(step.what);
    return;
  }
  if (Ended()) return;
  padScript.waitingSince = 0;
  if (++padScript.next == padScript.steps.size()) PostQuitMessage(0);
}

void Press(Button b) {
  padScript.steps.push_back({"press", [b](VirtualPad& pad) { pad.Button(b, true); }, nullptr});
  padScript.steps.push_back({"let go", [b](VirtualPad& pad) { pad.Button(b, false); }, nullptr});
}
void Press(std::initializer_list<Button> buttons) {
  for (Button b : buttons) Press(b);
}
void Stick(Sint16 x) {
  padScript.steps.push_back(
      {"stick", [x](VirtualPad& pad) { pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, x); }, nullptr});
}
void Until(const char* what, std::function<bool()> until) {
  padScript.steps.push_back({what, nullptr, std::move(until)});
}

HWND Active() { return GetActiveWindow(); }
bool Has(int control) { return GetDlgItem(Active(), control) != nullptr; }
bool OnTheBoard() { return Active() == MainWindow && MainWindow != nullptr; }
// A dialog with controls, none of them those of the menu's other dialogs.
bool ShowsAbout() {
  return !OnTheBoard() && GetWindow(Active(), GW_CHILD) != nullptr &&
         !Has(StatisticsControl::StyleList) && !Has(OptionsControl::StyleList);
}

constexpr Button kA = SDL_CONTROLLER_BUTTON_A;
constexpr Button kB = SDL_CONTROLLER_BUTTON_B;
constexpr Button kX = SDL_CONTROLLER_BUTTON_X;
constexpr Button kStart = SDL_CONTROLLER_BUTTON_START;
constexpr Button kBack = SDL_CONTROLLER_BUTTON_BACK;
constexpr Button kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr Button kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr Button kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr Button kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

// The stored two-pairs checkerboard (11 x 12): one upright pair in column
// 2 at rows 4 and 5, one in column 8 at rows 7 and 8; the cursor starts at
// (5, 6).
constexpr const char* kTwoPairs =
    "01010101010\n"
    "10101010101\n"
    "01010101010\n"
    "10101010101\n"
    "01210101010\n"
    "10201010101\n"
    "01010101010\n"
    "10101010201\n"
    "01010101210\n"
    "10101010101\n"
    "01010101010\n"
    "10101010101\n";

// Under a Wayland compositor with no X display, the native window; else
// the X11 one in a private Xvfb.
bool OnWayland() { return std::getenv("WAYLAND_DISPLAY") && !std::getenv("DISPLAY"); }

class Pad : public ProgramTest {
 protected:
  void SetUp() override {
    if (!OnWayland() && !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ProgramTest::SetUp();
    if (OnWayland()) {
      UseBackend(&WaylandBackend());
    } else {
      unsetenv("WAYLAND_DISPLAY");
      display = StartXvfb(server);
      ASSERT_FALSE(display.empty()) << "no Xvfb";
      setenv("DISPLAY", display.c_str(), 1);
      UseBackend(&SdlBackend());
    }
    setenv("VEDEDUDA_SCALE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    padScript = {};
  }
  void TearDown() override {
    if (server) StopXvfb(server);
    ProgramTest::TearDown();
  }
  // Runs the program with the script, which plugs the pad in once the
  // game is on the screen; its exit code.
  int RunWithPad() {
    VirtualPad pad;
    padScript.pad = &pad;
    EXPECT_NE(SetTimer(nullptr, 0, kStepMs, RunStep), 0u);
    const int exitCode = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    EXPECT_EQ(padScript.failure, "") << "the program never showed this";
    EXPECT_TRUE(Ended()) << "the padScript stopped at step " << padScript.next;
    return exitCode;
  }
  std::string display;
  pid_t server = 0;
};

// The cursor's moves over the 300 ms that follow the steps before: one
// may still be on its way, a repeat would make several (the cursor wraps
// at the edge). Read once the program has run.
const int& CountMoves() {
  static int moves = 0;
  static int last = -1;
  static Uint32 from = 0;
  moves = 0;
  padScript.steps.push_back({"count from here",
                             [](VirtualPad&) {
                               last = cursor.column;
                               from = SDL_GetTicks();
                             },
                             nullptr});
  Until("a while after", [] {
    if (cursor.column != last) ++moves;
    last = cursor.column;
    return SDL_GetTicks() - from > 300;
  });
  return moves;
}

// The window has the keyboard focus, as the player's window has: the pads
// are heard only then. On X11 the test gives it; a Wayland compositor gives
// it to the window it shows.
void TakeTheFocus() {
  padScript.steps.push_back({"the focus",
                             [](VirtualPad&) {
                               if (!OnWayland() && SDL_GetKeyboardFocus() != SdlWindow())
                                 SDL_SetWindowInputFocus(SdlWindow());
                             },
                             nullptr});
  Until("the window has the focus", PadsFocused);
}

// With the game on the screen and no pad, nothing of SDL's pads has been
// started; then the pad is plugged in, and the program opens it.
void PlugThePadIn() {
  Until("the game on the screen", [] { return OnTheBoard() && status.gameInProgress == 1; });
  Until("no pad, no SDL pads", [] {
    if (PadsStarted() || SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
      Fail("SDL's pads started with no pad");
    return true;
  });
  padScript.steps.push_back({"plug the pad in",
                             [](VirtualPad& pad) {
                               if (!pad.Attach()) Fail(SDL_GetError());
                             },
                             nullptr});
  Until("the pad open", [] { return PadsOpen() == 1; });
  TakeTheFocus();
}

TEST_F(Pad, PlaysAWholeGameAndReachesEveryDialogWithoutAKeyOrAClick) {
  StoreGame(kTwoPairs);
  PlugThePadIn();
  // Start opens the menu with New Game lit; down over the separator to
  // Statistics, then Options, then About.
  Press({kStart, kDown, kA});
  Until("Statistics", [] { return Has(StatisticsControl::StyleList); });
  Press(kB);
  Until("Statistics closed by B", OnTheBoard);
  Press({kStart, kDown, kDown, kA});
  Until("Options", [] { return Has(OptionsControl::StyleList); });
  Press(kB);
  Until("Options closed by B", OnTheBoard);
  Press({kStart, kDown, kDown, kDown, kA});
  Until("About", ShowsAbout);
  Press(kA);
  Until("About closed by A", OnTheBoard);
  // Back during a game asks first; B answers No.
  Press(kBack);
  Until("the New Game question", [] { return !OnTheBoard(); });
  Press(kB);
  Until("the game goes on", [] { return OnTheBoard() && status.gameInProgress == 1; });

  // Up twice and left three times reach the first pair; A marks, A bursts.
  Press({kUp, kUp, kLeft, kLeft, kLeft, kA, kA});
  Until("the first pair burst", [] { return game.bursts == 1 && Score() == 2; });
  // X is Ctrl+Z: the burst is undone, and burst again.
  Press(kX);
  Until("the burst undone",
        [] { return game.bursts == 0 && Score() == 0 && runWords.undoAvailable == 0; });
  Press({kA, kA});
  Until("the first pair burst again", [] { return game.bursts == 1 && Score() == 2; });
  // Down three times and right six times reach the other pair, the last.
  Press({kDown, kDown, kDown, kRight, kRight, kRight, kRight, kRight, kRight, kA, kA});
  Until("the result dialog", [] {
    return status.gameInProgress == 0 &&
           (Has(ResultField::GameOver) || Has(ResultField::HighScore));
  });
  Press(kA);  // its Done
  Until("the result dialog closed by A", [] { return OnTheBoard() && status.gameInProgress == 0; });
  Press(kBack);
  Until("the next game, at once",
        [] { return OnTheBoard() && status.gameInProgress == 1 && game.bursts == 0; });
  EXPECT_EQ(RunWithPad(), 0);
  EXPECT_EQ(stats.styles[0].games, 1) << "the played-out game is counted";
}

// The stick held to the right moves the cursor on and on, as a held arrow
// key does, and stops when it is let go.
TEST_F(Pad, TheStickHeldRepeatsTheArrow) {
  StoreGame(kTwoPairs);
  PlugThePadIn();
  Press(kLeft);
  Until("the cursor one to the left", [] { return cursor.column == 4; });
  Stick(30000);
  Until("the cursor moved on by itself", [] { return cursor.column >= 7; });
  Stick(0);
  const int& moves = CountMoves();
  EXPECT_EQ(RunWithPad(), 0);
  EXPECT_LE(moves, 1) << "the cursor went on after the stick was let go";
}

// The desktop's window takes the keyboard focus from the game while the
// stick is held: the direction goes with the focus, as a held key does, so
// the cursor does not run on behind the other window.
// On X11, where the test can take the focus away as another window would.
TEST_F(Pad, TheCursorStopsWhenTheFocusGoesWithTheStickHeld) {
  if (OnWayland()) GTEST_SKIP() << "the focus is the compositor's to give";
  StoreGame(kTwoPairs);
  PlugThePadIn();
  Stick(30000);
  Until("the cursor moved on by itself", [] { return cursor.column >= 7; });
  padScript.steps.push_back(
      {"the focus to the desktop", [](VirtualPad&) { FocusAwayFrom(SdlWindow()); }, nullptr});
  Until("the focus gone", [] { return !PadsFocused(); });
  const int& moves = CountMoves();
  TakeTheFocus();
  EXPECT_EQ(RunWithPad(), 0);
  EXPECT_LE(moves, 1) << "the cursor went on after the window lost the focus";
}

}  // namespace
