// Inside the SDL2 backend and the mains of the programs that run on it:
// its parts, and the arithmetic of the picture.
#pragma once
#include <cstdint>
#include <span>

#include "platform/backend.h"

const Backend& SdlBackend();
struct SDL_Window;
SDL_Window* SdlWindow();  // the desktop window once the screen is open, for tests

// Opens the desktop window with `attempt`, on each driver that shows one in
// turn (SDL's hint names the one being tried), trying them all again for a
// moment when none opens; false, with one line on standard error, when none
// ever does. An attempt whose window cannot show a picture fails.
using SdlAttempt = bool (*)(const char* driver, int width, int height);
bool SdlConnect(SdlAttempt attempt, int width, int height);

// Sound through SDL audio: a device opened on first use at the sound's
// rate; no device is no error, nothing is heard.
void SdlPlaySound(const SoundData& sound);
void SdlStopSound();
void SdlCloseAudio();
// Closes the device when it has been quiet long enough; the milliseconds
// until it should be looked at again, -1 when no device is open.
int SdlSettleAudio(uint32_t nowMs);
// The SDL id of the open sound device, 0 when none is open; for tests,
// which watch it open on a sound and close when quiet.
uint32_t SdlAudioDevice();

// Starts a program without a shell; false when it cannot be started or ends
// in failure within a second. It is not waited for beyond that moment.
bool SdlStartProcess(std::span<const char* const> argv);

// Where the logical screen lies in a desktop window of a size: the
// largest integer scale that fits (at least 1), centred. A window smaller
// than the screen (the window manager may ignore the minimum size) shows
// its top-left part, and clicks map onto that part.
struct PictureLayout {
  int scale;
  int left;  // desktop pixels
  int top;
  int shownWidth;  // logical pixels of the screen that the window shows
  int shownHeight;
};
constexpr PictureLayout LayoutFor(int windowWidth, int windowHeight, int width, int height) {
  int scale = 1;
  while ((scale + 1) * width <= windowWidth && (scale + 1) * height <= windowHeight) ++scale;
  const int left = windowWidth > scale * width ? (windowWidth - scale * width) / 2 : 0;
  const int top = windowHeight > scale * height ? (windowHeight - scale * height) / 2 : 0;
  const int shownWidth = windowWidth < width ? (windowWidth > 0 ? windowWidth : 0) : width;
  const int shownHeight = windowHeight < height ? (windowHeight > 0 ? windowHeight : 0) : height;
  return {scale, left, top, shownWidth, shownHeight};
}
static_assert(LayoutFor(480, 588, 240, 294).scale == 2 && LayoutFor(480, 588, 240, 294).left == 0);
static_assert(LayoutFor(800, 600, 240, 294).scale == 2 &&
              LayoutFor(800, 600, 240, 294).left == 160);
static_assert(LayoutFor(100, 100, 240, 294).scale == 1 && LayoutFor(100, 100, 240, 294).left == 0 &&
              LayoutFor(100, 100, 240, 294).shownWidth == 100);
static_assert(LayoutFor(300, 200, 240, 294).left == 30 && LayoutFor(300, 200, 240, 294).top == 0 &&
              LayoutFor(300, 200, 240, 294).shownHeight == 200);

// The scale the window opens at: VEDEDUDA_SCALE when it is 1 to 8, else the
// largest whole scale at which the screen fits the usable area of the
// display (at least 1).
int StartScale(const char* setting, int usableWidth, int usableHeight, int width, int height);

// The desktop manners of the window, each apart (platform/sdl/sdl_desktop.cpp):
// the scale for the display it opens on, its least size, a first frame of
// white, the program's icon, and whether the click that activates it acts.
int SdlStartScale(int width, int height);
void SdlFitFrameToDisplay(SDL_Window* window, int width, int height);  // on each window event
void SdlDressWindow(SDL_Window* window, int width, int height);
// Shows the first frame, all white; false, with SDL's error set, when the
// window has no surface the backend can draw on or the frame cannot be shown.
bool SdlShowFirstFrame(SDL_Window* window);
void SdlSetIcon(SDL_Window* window, int width, int height, std::span<const uint32_t> argb);
void SdlAllowClickThrough(bool allowed);
