// Inside the native Wayland backend: one cursor image read from the
// desktop's cursor theme, the Xcursor files that X11 and Wayland share, so
// that the pointer costs the images it shows and not the whole theme. The
// theme is looked for as libXcursor does: XCURSOR_PATH, else the icon
// folders of the user and of the system, following each theme's Inherits.
#pragma once
#include <cstdint>
#include <span>

struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  int nominal = 0;  // the size the file gives the image
};

// The first image of the named cursor at the nominal size nearest to
// `size` in the theme (null: "default") or a theme it inherits; its pixels
// (premultiplied ARGB) are read into what `room` returns for width x height.
// False when no theme folder holds the cursor or its file is not sound.
using CursorRoom = std::span<uint32_t> (*)(int width, int height);
bool ReadThemeCursor(const char* theme, const char* name, int size, CursorRoom room,
                     CursorImage* image);

// The same from one open Xcursor file.
bool ReadCursorFile(int fd, int size, CursorRoom room, CursorImage* image);
