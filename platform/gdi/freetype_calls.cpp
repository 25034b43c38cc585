/*
 * Opens the FreeType library with dlopen on the first Get(), fills a table of call pointers and
 * starts it; the destructor shuts FreeType down and unloads it.
 */
#include "platform/gdi/freetype_calls.h"

#include "platform/gdi/fonts.h"
#include "platform/gdi/library_calls.h"

namespace {

constexpr const char* kLibrary = "libfreetype.so.6";

}  // namespace

const FreeTypeCalls* FreeTypeInUse::Get() {
  // One attempt per object: after a failure later calls give null without another dlopen. A
  // non-null calls.library is the sole mark of success.
  if (tried) return calls.library != nullptr ? &calls : nullptr;
  tried = true;
  handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  decltype(&FT_Init_FreeType) init = nullptr;
  const bool all = FindCall(handle, init, "FT_Init_FreeType") &&
                   FindCall(handle, done, "FT_Done_FreeType") &&
                   FindCall(handle, calls.openFace, "FT_Open_Face") &&
                   FindCall(handle, calls.doneFace, "FT_Done_Face") &&
                   FindCall(handle, calls.setPixelSizes, "FT_Set_Pixel_Sizes") &&
                   FindCall(handle, calls.getSfntTable, "FT_Get_Sfnt_Table") &&
                   FindCall(handle, calls.loadChar, "FT_Load_Char") &&
                   FindCall(handle, calls.renderGlyph, "FT_Render_Glyph") &&
                   FindCall(handle, calls.emboldenSlot, "FT_GlyphSlot_Embolden");
  // init runs only if every lookup succeeded. A failed start must leave library null, since the
  // destructor calls done on anything else.
  if (!all || init(&calls.library) != 0) calls.library = nullptr;
  return calls.library != nullptr ? &calls : nullptr;
}

FreeTypeInUse::~FreeTypeInUse() {
  // done points into the library's code, so it has to run before dlclose.
  if (calls.library != nullptr) done(calls.library);
  if (handle != nullptr) dlclose(handle);
}

bool FreeTypeLoaded() {
  // RTLD_NOLOAD loads nothing, but a hit still adds a reference, which dlclose gives back.
  void* loaded = dlopen(kLibrary, RTLD_LAZY | RTLD_NOLOAD);
  if (loaded != nullptr) dlclose(loaded);
  return loaded != nullptr;
}
