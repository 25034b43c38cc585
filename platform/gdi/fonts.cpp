// Font faces and glyphs through FreeType. Every text is drawn with one
// known face, DejaVu Sans, read from the files its Debian package
// (fonts-dejavu-core) installs, so the pixels and every measured dialog box
// are the same on each machine whatever face name a font asks for. Only
// when those files are missing does fontconfig find a sans face instead;
// its configuration is never loaded otherwise.
//
// Each face file is opened once; each pixel size is a FreeType size of it,
// made once, with the printable ASCII characters rendered at that moment:
// the game's text is all of them, so drawing it later takes nothing from
// the heap. Other characters are rendered on first use.
#include "platform/gdi/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kDefaultPixels = 12;
constexpr int kMaxPixels = 512;
// Weights from here on take the bold face: the choice fontconfig makes
// between the book and bold faces of the family.
constexpr LONG kBoldFrom = 550;
constexpr char32_t kFirstCommon = 0x20;
constexpr char32_t kLastCommon = 0x7E;
constexpr size_t kCommonCount = kLastCommon - kFirstCommon + 1;

enum FileIndex { Regular, Bold, FileCount };

// Where fonts-dejavu-core puts the two faces.
constexpr const char* kPackagedFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kKnownFiles[FileCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr int kFallbackWeights[FileCount] = {FW_NORMAL, FW_BOLD};

}  // namespace

struct FaceEntry {
  int file = 0;
  int pixels = 0;
  FT_Size size = nullptr;
  int ascent = 0;
  int descent = 0;
  std::array<Glyph, kCommonCount> common;      // rendered when the size is made
  std::unordered_map<char32_t, Glyph> others;  // rendered on first use
};

namespace {

struct FaceFile {
  bool tried = false;
  FT_Face face = nullptr;  // null: no file found
  bool embolden = false;   // fontconfig asks for synthetic bold (no bold face)
  int unitsPerEm = 0;
  int cellUnits = 0;       // ascent plus descent, in font units
};

// The face a font description found before.
struct Request {
  int file;
  LONG height;
  FaceEntry* face;
};

struct TextLibrary {
  std::string folder = kPackagedFolder;  // of the known files
  bool ready = false;
  FT_Library ft = nullptr;
  FcConfig* config = nullptr;  // only when a known file was missing
  std::array<FaceFile, FileCount> files;
  std::vector<std::unique_ptr<FaceEntry>> faces;
  std::vector<Request> requests;
};
TextLibrary library;

bool StartLibrary() {
  if (library.ready) return true;
  if (FT_Init_FreeType(&library.ft) != 0) return false;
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

struct Located {
  std::string path;
  int index = 0;
  bool embolden = false;
};

// A sans face of the weight through fontconfig, for a machine without the
// known files.
bool MatchFallback(int weight, Located& found) {
  if (library.config == nullptr) library.config = FcInitLoadConfigAndFonts();
  if (library.config == nullptr) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(library.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(library.config, pattern, &result);
  FcChar8* path = nullptr;
  const bool ok = match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    found.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    found.embolden = embolden == FcTrue;
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return ok;
}

bool Open(FaceFile& file, const Located& where) {
  if (FT_New_Face(library.ft, where.path.c_str(), where.index, &file.face) != 0) {
    file.face = nullptr;
    return false;
  }
  const auto [ascent, descent] = CellUnits(file.face);
  file.unitsPerEm = file.face->units_per_EM;
  file.cellUnits = ascent + descent;
  file.embolden = where.embolden;
  if (file.unitsPerEm > 0 && file.cellUnits > 0) return true;
  FT_Done_Face(file.face);
  file.face = nullptr;
  return false;
}

FaceFile* FileOf(int index) {
  FaceFile& file = library.files[index];
  if (!file.tried) {
    file.tried = true;
    Located where{library.folder + "/" + kKnownFiles[index], 0, false};
    if (access(where.path.c_str(), R_OK) != 0 || !Open(file, where)) {
      if (MatchFallback(kFallbackWeights[index], where)) Open(file, where);
    }
  }
  return file.face != nullptr ? &file : nullptr;
}

int FileIndexOf(const LOGFONTW& font) { return font.lfWeight >= kBoldFrom ? Bold : Regular; }

// Negative heights are the character (em) height, positive ones the cell height.
int PixelSize(const LOGFONTW& font, const FaceFile& file) {
  long long pixels = kDefaultPixels;
  if (font.lfHeight < 0) pixels = -static_cast<long long>(font.lfHeight);
  if (font.lfHeight > 0)
    pixels = std::llround(static_cast<double>(font.lfHeight) * file.unitsPerEm / file.cellUnits);
  return static_cast<int>(std::clamp<long long>(pixels, 1, kMaxPixels));
}

Glyph RenderGlyph(FaceEntry& entry, char32_t code) {
  Glyph glyph;
  const FaceFile& file = library.files[entry.file];
  if (FT_Activate_Size(entry.size) != 0) return glyph;
  FT_GlyphSlot slot = file.face->glyph;
  if (FT_Load_Char(file.face, code, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  if (file.embolden) FT_GlyphSlot_Embolden(slot);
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

std::unique_ptr<FaceEntry> OpenSize(int index, int pixels) {
  FaceFile& file = library.files[index];
  auto entry = std::make_unique<FaceEntry>();
  entry->file = index;
  entry->pixels = pixels;
  if (FT_New_Size(file.face, &entry->size) != 0) return nullptr;
  if (FT_Activate_Size(entry->size) != 0 ||
      FT_Set_Pixel_Sizes(file.face, 0, static_cast<FT_UInt>(pixels)) != 0) {
    FT_Done_Size(entry->size);
    return nullptr;
  }
  const auto [ascent, descent] = CellUnits(file.face);
  entry->ascent = static_cast<int>(std::lround(static_cast<double>(ascent) * pixels / file.unitsPerEm));
  entry->descent = static_cast<int>(std::lround(static_cast<double>(descent) * pixels / file.unitsPerEm));
  for (char32_t c = kFirstCommon; c <= kLastCommon; ++c)
    entry->common[c - kFirstCommon] = RenderGlyph(*entry, c);
  return entry;
}

FaceEntry* SizeOf(int index, int pixels) {
  for (const auto& entry : library.faces)
    if (entry->file == index && entry->pixels == pixels) return entry.get();
  auto entry = OpenSize(index, pixels);
  if (entry == nullptr) return nullptr;
  library.faces.push_back(std::move(entry));
  return library.faces.back().get();
}

}  // namespace

FaceEntry* FaceOf(GdiObject& font) {
  if (font.face != nullptr) return font.face;
  if (!StartLibrary()) return nullptr;
  const int index = FileIndexOf(font.logFont);
  const LONG height = font.logFont.lfHeight;
  for (const Request& known : library.requests)
    if (known.file == index && known.height == height) return font.face = known.face;
  const FaceFile* file = FileOf(index);
  if (file == nullptr) return nullptr;
  FaceEntry* face = SizeOf(index, PixelSize(font.logFont, *file));
  if (face == nullptr) return nullptr;
  library.requests.push_back(Request{index, height, face});
  return font.face = face;
}

const Glyph& GlyphOf(FaceEntry& face, char32_t code) {
  if (code >= kFirstCommon && code <= kLastCommon) return face.common[code - kFirstCommon];
  auto it = face.others.find(code);
  if (it == face.others.end()) it = face.others.emplace(code, RenderGlyph(face, code)).first;
  return it->second;
}

int FaceAscent(const FaceEntry& face) { return face.ascent; }
int FaceDescent(const FaceEntry& face) { return face.descent; }

int OpenFaceCount() { return static_cast<int>(library.faces.size()); }

bool FontconfigLoaded() { return library.config != nullptr; }

void SetKnownFontFolder(const char* folder) {
  ReleaseGdiCaches();
  library.folder = folder != nullptr ? folder : kPackagedFolder;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  GdiObject* o = NewFontObject();
  if (o == nullptr) return nullptr;
  o->logFont = *font;
  return o;
}

void ReleaseGdiCaches() {
  ForEachFont([](GdiObject& font) { font.face = nullptr; });
  library.faces.clear();  // the sizes go with their faces
  library.requests.clear();
  for (FaceFile& file : library.files) {
    if (file.face != nullptr) FT_Done_Face(file.face);
    file = FaceFile{};
  }
  if (library.ft != nullptr) FT_Done_FreeType(library.ft);
  library.ft = nullptr;
  if (library.config != nullptr) {
    FcConfigDestroy(library.config);
    FcFini();
  }
  library.config = nullptr;
  library.ready = false;
}
