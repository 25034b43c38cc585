// FreeType linked into the program, where no library can be loaded (the
// page): the same calls as freetype_calls.cpp, bound at link time. The
// library is started while a size is made and stopped again, as there.
#include "platform/gdi/freetype_calls.h"

const FreeTypeCalls* FreeTypeInUse::Get() {
  if (tried) return calls.library != nullptr ? &calls : nullptr;
  tried = true;
  calls = {.library = nullptr,
           .openFace = &FT_Open_Face,
           .doneFace = &FT_Done_Face,
           .setPixelSizes = &FT_Set_Pixel_Sizes,
           .getSfntTable = &FT_Get_Sfnt_Table,
           .loadChar = &FT_Load_Char,
           .renderGlyph = &FT_Render_Glyph,
           .emboldenSlot = &FT_GlyphSlot_Embolden};
  done = &FT_Done_FreeType;
  if (FT_Init_FreeType(&calls.library) != 0) calls.library = nullptr;
  return calls.library != nullptr ? &calls : nullptr;
}

FreeTypeInUse::~FreeTypeInUse() {
  if (calls.library != nullptr) done(calls.library);
}

// Linked, it is always there; nothing of it is let go.
bool FreeTypeLoaded() { return true; }
