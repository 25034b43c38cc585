// Font faces through fontconfig and FreeType. A face name and weight are
// matched once by fontconfig (a name that is not installed, such as
// "Tahoma", falls back to the sans family); each face file at each pixel
// size is opened once; each glyph is rendered once, anti-aliased.
#include "platform/gdi/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/utf16.h"

struct FaceEntry {
  FT_Face face = nullptr;
  bool embolden = false;
  int ascent = 0;
  int descent = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

constexpr int kDefaultPixels = 12;
constexpr int kMaxPixels = 512;

struct FaceFile {
  bool found = false;
  std::string path;
  int index = 0;
  bool embolden = false;  // fontconfig asks for synthetic bold (no bold face)
  int unitsPerEm = 0;
  int cellUnits = 0;  // ascent plus descent, in font units
};

struct TextLibrary {
  bool ready = false;
  FT_Library ft = nullptr;
  FcConfig* config = nullptr;
  std::map<std::pair<std::string, int>, FaceFile> files;  // by face name and weight
  std::map<std::tuple<std::string, int, int, bool>, std::unique_ptr<FaceEntry>> faces;
  // The face each description found before: by face name, weight and height.
  std::map<std::tuple<std::string, int, LONG>, FaceEntry*> requests;
};
TextLibrary library;

bool StartLibrary() {
  if (library.ready) return true;
  if (FT_Init_FreeType(&library.ft) != 0) return false;
  library.config = FcInitLoadConfigAndFonts();
  library.ready = true;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(ReleaseGdiCaches);
  }
  return true;
}

// Ascent and descent in font units, as the device measures its text cell.
std::pair<int, int> CellUnits(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0)
    return {os2->usWinAscent, os2->usWinDescent};
  return {face->ascender, -face->descender};
}

FaceFile MatchFile(const std::string& name, int weight) {
  FaceFile file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(library.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(library.config, pattern, &result);
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    file.embolden = embolden == FcTrue;
    FT_Face face = nullptr;
    if (FT_New_Face(library.ft, file.path.c_str(), file.index, &face) == 0) {
      const auto [ascent, descent] = CellUnits(face);
      file.unitsPerEm = face->units_per_EM;
      file.cellUnits = ascent + descent;
      file.found = file.unitsPerEm > 0 && file.cellUnits > 0;
      FT_Done_Face(face);
    }
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::string FaceName(const LOGFONTW& font) {
  std::string name = Utf8FromUtf16(font.lfFaceName, LF_FACESIZE);
  return name.empty() ? "sans-serif" : name;
}

int Weight(const LOGFONTW& font) {
  return font.lfWeight > 0 ? std::min<int>(font.lfWeight, 1000) : FW_NORMAL;
}

const FaceFile& FileFor(const std::string& name, int weight) {
  const auto key = std::make_pair(name, weight);
  auto it = library.files.find(key);
  if (it == library.files.end()) it = library.files.emplace(key, MatchFile(name, weight)).first;
  return it->second;
}

// Negative heights are the character (em) height, positive ones the cell height.
int PixelSize(const LOGFONTW& font, const FaceFile& file) {
  long long pixels = kDefaultPixels;
  if (font.lfHeight < 0) pixels = -static_cast<long long>(font.lfHeight);
  if (font.lfHeight > 0)
    pixels = std::llround(static_cast<double>(font.lfHeight) * file.unitsPerEm / file.cellUnits);
  return static_cast<int>(std::clamp<long long>(pixels, 1, kMaxPixels));
}

std::unique_ptr<FaceEntry> OpenFace(const FaceFile& file, int pixels) {
  auto entry = std::make_unique<FaceEntry>();
  if (FT_New_Face(library.ft, file.path.c_str(), file.index, &entry->face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(entry->face, 0, static_cast<FT_UInt>(pixels)) != 0) {
    FT_Done_Face(entry->face);
    return nullptr;
  }
  const auto [ascent, descent] = CellUnits(entry->face);
  entry->ascent = static_cast<int>(std::lround(static_cast<double>(ascent) * pixels / file.unitsPerEm));
  entry->descent = static_cast<int>(std::lround(static_cast<double>(descent) * pixels / file.unitsPerEm));
  entry->embolden = file.embolden;
  return entry;
}

Glyph RenderGlyph(FaceEntry& face, char32_t code) {
  Glyph glyph;
  FT_GlyphSlot slot = face.face->glyph;
  if (FT_Load_Char(face.face, code, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  if (face.embolden) FT_GlyphSlot_Embolden(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const int value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
      glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = static_cast<uint8_t>(value);
    }
  }
  return glyph;
}

}  // namespace

FaceEntry* FaceOf(GdiObject& font) {
  if (font.face != nullptr) return font.face;
  if (!StartLibrary()) return nullptr;
  const std::string name = FaceName(font.logFont);
  const int weight = Weight(font.logFont);
  const auto request = std::make_tuple(name, weight, font.logFont.lfHeight);
  if (auto known = library.requests.find(request); known != library.requests.end())
    return font.face = known->second;
  const FaceFile& file = FileFor(name, weight);
  if (!file.found) return nullptr;
  const int pixels = PixelSize(font.logFont, file);
  const auto key = std::make_tuple(file.path, file.index, pixels, file.embolden);
  auto it = library.faces.find(key);
  if (it == library.faces.end()) {
    auto entry = OpenFace(file, pixels);
    if (entry == nullptr) return nullptr;
    it = library.faces.emplace(key, std::move(entry)).first;
  }
  library.requests.emplace(request, it->second.get());
  font.face = it->second.get();
  return font.face;
}

const Glyph& GlyphOf(FaceEntry& face, char32_t code) {
  auto it = face.glyphs.find(code);
  if (it == face.glyphs.end()) it = face.glyphs.emplace(code, RenderGlyph(face, code)).first;
  return it->second;
}

int FaceAscent(const FaceEntry& face) { return face.ascent; }
int FaceDescent(const FaceEntry& face) { return face.descent; }

int OpenFaceCount() { return static_cast<int>(library.faces.size()); }

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  GdiObject* o = NewFontObject();
  if (o == nullptr) return nullptr;
  o->logFont = *font;
  return o;
}

void ReleaseGdiCaches() {
  ForEachFont([](GdiObject& font) { font.face = nullptr; });
  for (auto& [key, entry] : library.faces) FT_Done_Face(entry->face);
  library.faces.clear();
  library.files.clear();
  library.requests.clear();
  if (library.ft != nullptr) FT_Done_FreeType(library.ft);
  library.ft = nullptr;
  if (library.config != nullptr) FcConfigDestroy(library.config);
  library.config = nullptr;
  if (library.ready) FcFini();
  library.ready = false;
}
