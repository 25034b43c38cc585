// Inside the layer and the game's main: the backend that picks the desktop
// at the moment the window opens.
#pragma once
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "platform/backend.h"

// Wayland when WAYLAND_DISPLAY names a live compositor, else X11, and X11
// when the Wayland window cannot be had; SDL_VIDEODRIVER, when it names
// "wayland" or "x11" (a list, in its order), chooses instead. Its open
// makes the backend whose window opened the one in use.
const Backend& ChoosingBackend();

enum class Desktop { Wayland, X11 };
struct DesktopOrder {
  std::array<Desktop, 2> desktops;
  size_t count;
};
// The desktops to try, in order, for the two settings (null: unset).
DesktopOrder DesktopsToTry(const char* videoDriver, const char* waylandDisplay);

// Opens the window on the first desktop of the order whose attempt
// succeeds, trying each in turn; when none does, false, and one line on
// `err` names each desktop tried, in order, where it was looked for and
// why it failed. An attempt gives why it failed, null when it opened.
using DesktopAttempt = const char* (*)(Desktop desktop, int width, int height);
bool OpenFirstDesktop(const DesktopOrder& order, DesktopAttempt attempt, int width, int height,
                      std::FILE* err);
