// Inside the layer and a program's main: the backend interface. A backend
// is one plain record of functions. The game names the desktop one
// (platform/choice), which at start opens the window through the native
// Wayland backend (platform/wayland) or the SDL2 one on X11 (platform/sdl);
// tests and tools name the headless one (platform/headless). Shared code
// never tests which is in use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/surface.h"
#include "platform/wintypes.h"

// The sooner of two waits in milliseconds, -1 for none (for ever).
constexpr int SoonerWait(int a, int b) {
  if (a < 0) return b;
  return b < 0 || a < b ? a : b;
}

struct BackendEvent {
  enum class Kind {
    None,
    MouseDown,  // left button; x, y on the logical screen
    MouseUp,
    MouseMove,
    KeyDown,  // key is a VK_* code
    KeyUp,
    Close,        // the desktop window's close button
    FocusGained,  // the desktop window got or lost the keyboard focus
    FocusLost,
    Expose,  // the whole screen must be presented again
    Raise,   // another copy asked this one to come to the front
    Quit,    // the backend has nothing more to give: the run ends (WM_QUIT)
  };
  Kind kind = Kind::None;
  int x = 0;
  int y = 0;
  UINT key = 0;
};

// 8- or 16-bit PCM as read from a RIFF WAVE file; the bytes stay valid only
// for the length of the call, so a backend copies what it keeps.
struct SoundData {
  const uint8_t* samples;
  size_t bytes;
  int rate;
  int bitsPerSample;
  int channels;
  // What the program played it by: a file's or a resource's name as given,
  // a resource's number (MAKEINTRESOURCE), or "Critical.wav" for the
  // system sound; valid, like the bytes, for the length of the call.
  LPCWSTR name = nullptr;
};

// The logical screen as the window manager hands it to a backend: the
// picture to be presented, composed row by row as the backend asks.
struct ScreenRows {
  int width;
  int height;
  // Pixels left .. right - 1 of row y (0x00RRGGBB); they stay valid until
  // the next row is asked for.
  const uint32_t* (*row)(int y, int left, int right);
};

struct Backend {
  const char* name;
  // Opens the logical screen of width x height pixels; false when it cannot.
  // A backend that chooses among others makes the one it opened the one in
  // use (UseBackend).
  bool (*open)(int width, int height);
  void (*close)();
  void (*setTitle)(const char* utf8Title);
  // Shows the changed rectangles of the screen, asking for their rows: the
  // rows and spans that differ from the last present, or the whole screen
  // at the first present and after an Expose.
  void (*present)(const ScreenRows& screen, std::span<const RECT> dirty);
  // What the window shows now of the logical screen, pixels left .. right
  // - 1 of row y read back from the window's own picture into out
  // (0x00RRGGBB), so that a present hands over only what differs from it;
  // false where the backend cannot tell (no picture yet, one it is to draw
  // whole, a part it does not show). Null: it never can.
  bool (*shownRow)(int y, int left, int right, uint32_t* out);
  // Waits up to timeoutMs (-1: for ever) for the next event; false on timeout.
  bool (*waitEvent)(BackendEvent* event, int timeoutMs);
  // The entries from here to startProcess may be left out of a desktop
  // backend's record, which has them filled in the same for every desktop
  // (platform/desktop/desktop_entries.h); every other record names them.
  DWORD (*now)() = nullptr;  // milliseconds
  void (*sleep)(DWORD milliseconds) = nullptr;
  DWORD (*random)() = nullptr;                          // a fresh seed
  void (*playSound)(const SoundData& sound) = nullptr;  // cuts off the sound that plays
  void (*stopSound)() = nullptr;
  // Starts a program without a shell; false when it cannot be started or
  // fails at once. The program is not waited for beyond that.
  bool (*startProcess)(std::span<const char* const> argv) = nullptr;
  // Safe from any thread: queues a Raise event and wakes waitEvent. The
  // token (empty: none) is the desktop's leave for the raise, handed over
  // by the copy that asked; the backend keeps a copy.
  void (*postRaise)(const char* activationToken);
  void (*raiseWindow)();  // brings the desktop window to the front
  // The desktop window's icon, 0xAARRGGBB rows from the top; null: no icon.
  void (*setIcon)(int width, int height, std::span<const uint32_t> argb);
  // Whether the click that brings the desktop window to the front also
  // acts; null where there is no such click.
  void (*allowClickThrough)(bool allowed);
};

// The backend in use. Each program names its own before anything else of
// the layer runs: the game's main the desktop one (platform/choice),
// tests and tools the headless one (StartHeadless). Asking for the backend
// before one is named stops the program with a message.
void UseBackend(const Backend* backend);
const Backend& CurrentBackend();
