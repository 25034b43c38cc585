// Inside the GDI area: FreeType, loaded only while a font size or a glyph
// is being made. Every glyph the game draws is made at start, so once that
// is done FreeType's code and the libraries it pulls in (png, brotli, zlib)
// are no longer in memory; linked, they would stay resident for the run.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

// A started FreeType library and the calls the fonts make.
struct FreeTypeCalls {
  FT_Library library = nullptr;
  decltype(&FT_Open_Face) openFace = nullptr;
  decltype(&FT_Done_Face) doneFace = nullptr;
  decltype(&FT_Set_Pixel_Sizes) setPixelSizes = nullptr;
  decltype(&FT_Get_Sfnt_Table) getSfntTable = nullptr;
  decltype(&FT_Load_Char) loadChar = nullptr;
  decltype(&FT_Render_Glyph) renderGlyph = nullptr;
  decltype(&FT_GlyphSlot_Embolden) emboldenSlot = nullptr;
};

// FreeType loaded and started for as long as this lives, from its first
// Get(): a lookup that finds its size already made loads nothing.
class FreeTypeInUse {
 public:
  FreeTypeInUse() = default;
  ~FreeTypeInUse();
  FreeTypeInUse(const FreeTypeInUse&) = delete;
  FreeTypeInUse& operator=(const FreeTypeInUse&) = delete;

  // The calls, or null when FreeType cannot be loaded or started.
  const FreeTypeCalls* Get();

 private:
  bool tried = false;
  [[maybe_unused]] void* handle = nullptr;  // the loaded library; none where it is linked
  decltype(&FT_Done_FreeType) done = nullptr;
  FreeTypeCalls calls;
};
