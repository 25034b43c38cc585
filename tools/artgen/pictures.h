// Every picture of the program, each drawn from nothing by a function.
#pragma once
#include "tools/artgen/artboard.h"
#include "tools/artgen/image_files.h"

// The bubble sheets: plain bubbles, two burst frames and small bubbles.
Artboard ColourBubbleSheet();
Artboard GrayBubbleSheet();
// The pulse sheet: each colour's bubble at 16, 14 and 10 pixels.
Artboard PulseSheet();

Artboard SplashPicture();
Artboard AboutLogo();
Artboard OptionsHeader();
Artboard StatsHeader();
Artboard GameOverHeader();
Artboard HighScoreHeader();

// The desktop icon, square, on a transparent background.
Artboard AppIcon(int size);

// A picture of the program's resources: its name and how it is stored.
struct BitmapRecipe {
  const char* name;  // resource name, also the file name without ".bmp"
  Artboard (*draw)();
  BitDepth depth;
};
inline constexpr BitmapRecipe kBitmaps[] = {
    {"BUBBLESET_COLOR", ColourBubbleSheet, BitDepth::Rgb24},
    {"BUBBLESET_GRAY", GrayBubbleSheet, BitDepth::Indexed8},
    {"BUBBLEPULSESET_COLOR", PulseSheet, BitDepth::Rgb24},
    {"SPLASH", SplashPicture, BitDepth::Indexed8},
    {"BMP_ABOUT", AboutLogo, BitDepth::Indexed8},
    {"BMP_OPTIONS", OptionsHeader, BitDepth::Indexed8},
    {"BMP_STATS", StatsHeader, BitDepth::Indexed8},
    {"BMP_GAME_OVER", GameOverHeader, BitDepth::Indexed8},
    {"BMP_HIGH_SCORE", HighScoreHeader, BitDepth::Indexed8},
};

// The sizes desktops ask for, from the panel's 16 to the software centre's 256.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
inline constexpr int kWindowIconSize = 64;  // the icon the program carries for its window
