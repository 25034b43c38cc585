// Inside the desktop backends: the entries of a backend's record that are
// the same on every desktop, written here once. Each backend's record names
// its own window, input and wait, and has these filled in. Sound is SDL's
// audio on both desktops (no SDL video is started for it on Wayland), so a
// backend built on this links the SDL2 backend's library.
#pragma once
#include "platform/backend.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/start_process.h"
#include "platform/sdl/sdl_audio.h"

// `own` with the clock, sleeping, seeds, sound and starting programs.
constexpr Backend WithDesktopEntries(Backend own) {
  own.now = DesktopNow;
  own.sleep = DesktopSleep;
  own.random = DesktopSeed;
  own.playSound = SdlPlaySound;
  own.stopSound = SdlStopSound;
  own.startProcess = DesktopStartProcess;
  return own;
}
