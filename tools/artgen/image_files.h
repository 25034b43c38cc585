// Writers of the two picture formats the program needs: Windows bitmap
// files for the embedded artwork and PNG for the desktop icon.
#pragma once
#include <string>

#include "tools/artgen/artboard.h"

enum class BitDepth { Indexed8, Rgb24 };

// BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, a 256-entry palette for
// 8 bits, then the rows bottom-up, each padded to four bytes. The picture is
// flattened onto white. False when the file cannot be written.
bool WriteBmp(const std::string& path, const Artboard& art, BitDepth depth);

// The window's icon, as the program carries it: an ICO file of one 32-bit
// image with straight alpha.
bool WriteIco(const std::string& path, const Artboard& art);

// An RGBA PNG (the icon, the contact sheet).
bool WritePng(const std::string& path, const Artboard& art);
