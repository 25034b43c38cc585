// Inside the window manager only: its whole state, one record with a part
// for each of its areas. What a run of a program leaves behind is `run`,
// reset in one statement by ResetWindowManager; the registered classes and
// the counters behind handles last as long as the process, as on the
// device. The program's backend and copy channel are not here: the program
// names them once, at start. The screen's pixel arrays are storage, not
// state (platform/wm/screen.cpp): their pages cost memory only once drawn.
// Every field starts at zero, so that the record is constant-initialized
// in zeroed storage: a page of it costs memory only once it is written
// (an initializer run at start would write the whole window table).
#pragma once
#include <array>
#include <bitset>
#include <cstddef>

#include "platform/wm/wm_internal.h"

constexpr int kMaxClasses = 48;
constexpr int kMaxPosted = 512;
constexpr int kMaxInput = 256;
constexpr int kMaxTimers = 32;
constexpr size_t kMaxDirty = 16;         // marked screen rectangles, joined beyond
constexpr size_t kMaxChangedRects = 32;  // rectangles a present hands over, joined beyond
constexpr size_t kMaxOpenRects = 8;

struct InputEvent {
  BackendEvent event;
  DWORD time;  // on the backend's clock, when it came
};

struct Timer {
  bool inUse;
  HWND window;
  UINT id;
  UINT period;  // milliseconds
  DWORD due;    // on the backend's clock
  TIMERPROC callback;
};

struct OpenRect {
  RECT r;
  long changed;  // pixels of the spans it took
};

struct WindowManagerState {
  // For the life of the process.
  std::array<WindowClass, kMaxClasses> classes{};
  std::array<WindowObject, kMaxWindows> windows{};  // each freed with its window
  // Serials given so far, the last one the newest window's: tells a handle
  // of a window gone from one of its slot's next.
  unsigned serials = 0;
  unsigned raises = 0;  // the window raised last has this raise, above all before it
  size_t nextSlot = 0;  // slots are taken round the table, so a handle is not soon reused

  struct Run {
    struct Queue {
      std::array<MSG, kMaxPosted> posted{};
      int postedCount = 0;
      std::array<InputEvent, kMaxInput> input{};  // the backend's events not yet taken
      int inputCount = 0;
      bool quitPosted = false;
      int quitCode = 0;
      POINT pointer{0, 0};  // where the stylus last was, on the screen
    } queue;
    struct Timers {
      std::array<Timer, kMaxTimers> list{};
      UINT threadTimers = 0;  // timers set with no window so far, the last one's id
    } timers;
    struct Focus {
      HWND window = nullptr;          // the keyboard focus, in the active window
      bool desktopUnfocused = false;  // the desktop window has lost the keyboard focus
      std::bitset<256> keysDown;      // by VK_* code, as of the key messages taken so far
    } focus;
    struct Screen {
      // What GetDC(nullptr) draws on; its size and pixels are given when it
      // is first asked for.
      Surface dc{};
      bool presentWhole = false;  // the backend shows nothing of ours yet, or lost it
      std::array<HWND, kMaxWindows> presentOrder{};  // the top levels of this present, bottom first
      size_t presentCount = 0;
      RECT direct{0, 0, 0, 0};                  // what the screen's DC drew since the last present
      std::array<RECT, kMaxDirty + 1> dirty{};  // one more: what the screen DC drew
      size_t dirtyCount = 0;
      const Backend* opened = nullptr;   // the backend whose screen is open
      const Backend* refused = nullptr;  // the backend that could not open it: not asked again
    } screen;
    // The rectangles of the present being made (platform/wm/changed_rects.cpp).
    struct Changes {
      std::array<RECT, kMaxChangedRects> done{};
      size_t doneCount = 0;
      std::array<OpenRect, kMaxOpenRects> open{};
      size_t openCount = 0;
    } changes;
  } run;
};

extern WindowManagerState wm;
