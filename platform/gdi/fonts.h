// Inside the GDI area: font faces and rendered glyphs, cached for the life
// of the program (or until ReleaseGdiCaches). A font object only gives a
// weight and a height; the face file, the metrics of each pixel size and
// every glyph drawn with it are found once and kept, so making and deleting
// a font for each drawing costs a lookup and no allocation. The cache is a
// fixed table in static storage, with room for many more sizes than the
// program draws in: should a program use more, the sizes are all made again
// as they are next drawn.
#pragma once
#include <cstdint>

#include "platform/gdi/objects.h"

struct Glyph {
  int left = 0;  // from the pen position to the first column of ink
  int top = 0;   // from the baseline up to the first row of ink
  int width = 0;
  int height = 0;
  int advance = 0;                    // pixels the pen moves on
  const uint8_t* coverage = nullptr;  // width x height, 0 .. 255; null when they are 0
};

// The face of a font object, or null when no face file can be found. It
// stays valid until ReleaseGdiCaches, or a FaceOf that finds the table full.
FaceEntry* FaceOf(GdiObject& font);
// The glyph of a character: valid until the next GlyphOf, FaceOf or
// ReleaseGdiCaches. A glyph larger than the cache's whole room for glyphs
// (far above any size of text) keeps its advance but shows no ink.
const Glyph& GlyphOf(FaceEntry& face, char32_t code);
int FaceAscent(const FaceEntry& face);   // pixels above the baseline in the text cell
int FaceDescent(const FaceEntry& face);  // pixels below it

// How many face sizes are open, for tests of the cache.
int OpenFaceCount();
// Whether fontconfig and its configuration were loaded: only when a known
// file is missing.
bool FontconfigLoaded();
// Whether FreeType is in the program's memory now: only while a size or a
// glyph is being made, or while fontconfig (which links it) is loaded.
bool FreeTypeLoaded();
// Where the known face files are looked for (null: their packaged folder);
// drops the caches. For tests of the fallback.
void SetKnownFontFolder(const char* folder);
