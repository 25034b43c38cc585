// The headless backend, for tests and tools: the screen is a pixel buffer,
// the clock is virtual (waiting and Sleep move it on at once to the next
// timer or scripted step), input is a script of timed steps fed into the
// same queue as a player's, and sounds, started programs and raises are
// logged. When the script is done and the program waits past the idle
// limit, or would wait for ever, the run ends: WM_QUIT is posted (or the
// callback given to HeadlessOnRunEnd runs once first), so a whole WinMain
// can run to its end. With <prefix>_HEADLESS_FRAMES (platform/identity.h,
// e.g. EXAMPLE_HEADLESS_FRAMES) naming a folder at the
// start, every presented frame is written there as a PNG file, so that a
// failing test run again leaves the pictures of its run.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "platform/wintypes.h"

struct ScriptStep {
  enum class What {
    Tap,  // down and up at x, y on the logical screen
    Down,
    Up,
    Move,
    Key,  // key down and up of the VK code `key`
    KeyDown,
    KeyUp,
    Close,        // the desktop window's close button
    FocusGained,  // the desktop window gains or loses the keyboard focus
    FocusLost,
    Raise,       // another copy asks for the window to come to the front
    Expose,      // the desktop window lost its picture: all of it is presented again
    Checkpoint,  // calls `check` at that moment, the screen presented
    End,         // ends the run
  };
  ScriptStep(DWORD atTime, What kind, int atX = 0, int atY = 0, UINT vk = 0,
             std::function<void()> callback = {})
      : time(atTime), what(kind), x(atX), y(atY), key(vk), check(std::move(callback)) {}

  DWORD time;  // on the virtual clock, milliseconds
  What what;
  int x;
  int y;
  UINT key;
  std::function<void()> check;
};

// A checkpoint: `check` runs at `time`.
inline ScriptStep CheckAt(DWORD time, std::function<void()> check) {
  return ScriptStep(time, ScriptStep::What::Checkpoint, 0, 0, 0, std::move(check));
}

struct SoundLogEntry {
  DWORD time;
  int rate;
  size_t bytes;
  int bitsPerSample;
  int channels;
  uint32_t firstBytesHash;  // FNV-1a of the first 64 bytes
  // The name it was played by (SoundData::name), cut to fit and NUL-ended;
  // "" for a numbered resource. Kept in place, so that logging allocates
  // nothing.
  char16_t name[32];
};

// Makes the headless backend the one in use and starts afresh: the window
// manager reset, the clock at 0, no script, empty logs, 24-bit colour, the
// single-copy channel off.
void StartHeadless();
inline void HeadlessReset() { StartHeadless(); }

void HeadlessScript(std::initializer_list<ScriptStep> steps);
void HeadlessScript(std::span<const ScriptStep> steps);
DWORD HeadlessNow();
// How long past the last scripted step the program may still wait for
// timers before the run ends (1000 ms unless set).
void HeadlessSetIdleLimit(DWORD milliseconds);
// Runs once instead of posting WM_QUIT when the run would end.
void HeadlessOnRunEnd(std::function<void()> callback);
void HeadlessSetColorResolution(int bits);
void HeadlessSetRandom(DWORD seed);  // Random() answers seed, seed + 1, ...

// The screen as presented (what is pending is presented first).
const Surface& HeadlessScreen();
uint32_t HeadlessPixel(int x, int y);  // 0x00RRGGBB
int HeadlessPresentCount();
const std::vector<RECT>& HeadlessLastPresented();  // the rectangles of the last present
const std::string& HeadlessTitle();
bool HeadlessWritePng(const std::string& path);

const std::vector<SoundLogEntry>& HeadlessSoundLog();
const std::vector<std::vector<std::string>>& HeadlessProcessLog();
void HeadlessSetProcessResult(bool started);  // what startProcess answers
int HeadlessRaiseCount();                     // raiseWindow calls
