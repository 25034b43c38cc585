// Inside the SDL2 backend and the mains of the programs that run on it:
// its parts, and the arithmetic of the picture.
#pragma once
#include <cstdint>
#include <span>

#include "platform/backend.h"

const Backend& SdlBackend();
struct SDL_Window;
SDL_Window* SdlWindow();  // the desktop window once the screen is open, for tests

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

// Starts a program without a shell and without waiting; children are
// reaped by the system (SIGCHLD ignored here, default in the child).
bool SdlStartProcess(std::span<const char* const> argv);

// Where the logical screen lies in a desktop window of a size: the
// largest integer scale that fits (at least 1), centred.
struct PictureLayout {
  int scale;
  int left;  // desktop pixels
  int top;
};
constexpr PictureLayout LayoutFor(int windowWidth, int windowHeight, int width, int height) {
  int scale = 1;
  while ((scale + 1) * width <= windowWidth && (scale + 1) * height <= windowHeight) ++scale;
  return {scale, (windowWidth - scale * width) / 2, (windowHeight - scale * height) / 2};
}
static_assert(LayoutFor(480, 588, 240, 294).scale == 2 && LayoutFor(480, 588, 240, 294).left == 0);
static_assert(LayoutFor(800, 600, 240, 294).scale == 2 && LayoutFor(800, 600, 240, 294).left == 160);
static_assert(LayoutFor(100, 100, 240, 294).scale == 1);

// The scale the window opens at: VEDEDUDA_SCALE when it is 1 to 8, else 2.
int StartScale(const char* setting);
