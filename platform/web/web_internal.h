// Inside the web backend: the state its parts share and the calls into the
// page's side of it (web_library.js), which owns the canvas, the timers and
// the storage.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop/picture_layout.h"
#include "platform/touch.h"

struct WebState {
  int width = 0;  // of the logical screen
  int height = 0;
  PictureLayout layout{1, 0, 0, 0, 0};  // of the picture in the tab, in device pixels
  std::vector<uint32_t> rgba;           // room for a screen's pixels as the canvas takes them
  // The screen as presented (0x00RRGGBB), for the window manager to compare
  // with: reading the canvas back would cost far more than this copy.
  std::vector<uint32_t> shown;
  std::array<BackendEvent, 64> events;  // a ring, oldest at `first`
  size_t first = 0;
  size_t count = 0;
  Stylus stylus;
  bool mouseDown = false;  // the left button went down on the picture
  bool hidden = false;     // the tab is not shown: nothing is drawn, no timer wakes it
};
extern WebState web;

DWORD WebNow();  // the page's clock, in milliseconds

// Queues an event and wakes the wait; the newest is lost when the ring is full.
void WebQueue(const BackendEvent& event);
bool WebTake(BackendEvent* event);

void WebStartInput();
void WebPlaceCanvas();  // lays the picture out for the tab's size now
void WebPresent(const ScreenRows& screen, std::span<const RECT> dirty);
bool WebShownRow(int y, int left, int right, uint32_t* out);  // Backend::shownRow
bool WebWaitEvent(BackendEvent* event, int timeoutMs);
void WebSleep(DWORD milliseconds);
void WebPlaySound(const SoundData& sound);
void WebStopSound();
// Game pads through the Gamepad API: read at each wake while one is there.
void WebReadPads(uint32_t nowMs);
int WebPadDueIn(uint32_t nowMs);  // -1: the pads want no look

extern "C" {
// The page's side (web_library.js).
int web_canvas_open(int width, int height);
// Draws w x h pixels, row after row, at (x, y) of the canvas.
void web_canvas_put(const uint32_t* rgba, int x, int y, int w, int h);
void web_canvas_place(int left, int top, int shownWidth, int shownHeight, int scale);
int web_tab_width();  // the tab's inner size, in device pixels
int web_tab_height();
double web_device_ratio();
int web_wait(int timeoutMs);  // sleeps until woken or timed out; an asynchronous call
void web_wake();
void web_set_title(const char* utf8);
int web_open_page(const char* path);
unsigned web_random();
void web_play_sound(const float* samples, int frames, int channels, int rate);
void web_stop_sound();
void web_program_ended();
// Storage of a folder's files: restores the kept ones, keeps the folder's
// files as they are now (0, or -1 when the storage refuses them).
void web_storage_restore(const char* folder);
int web_storage_keep(int folderFd);
}
