// Font faces and glyphs through FreeType. Every text is drawn with one
// known face, DejaVu Sans, read from the files its Debian package
// (fonts-dejavu-core) installs, so the pixels and every measured dialog box
// are the same on each machine whatever face name a font asks for. Only
// when those files are missing does fontconfig find a sans face instead
// (font_fallback.cpp).
//
// A pixel size is made once: FreeType is loaded, the face file opened, the
// printable ASCII characters are rendered at that size (up to the sizes of
// text) and kept with the size's metrics, and file and FreeType are let go
// again (freetype_calls.h). The game's text is all of those characters, so
// drawing it never loads a library nor takes anything from the heap. Other
// characters load FreeType for a moment on their first use. A size is made
// on a short-lived thread (spare_stack.h), so the deep frames of the hinter
// do not stay in the main thread's stack.
#include "platform/gdi/fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/font_fallback.h"
#include "platform/gdi/freetype_calls.h"
#include "platform/gdi/spare_stack.h"

namespace {

constexpr int kDefaultPixels = 12;
constexpr int kMaxPixels = 512;
// Weights from here on take the bold face: the choice fontconfig makes
// between the book and bold faces of the family.
constexpr LONG kBoldFrom = 550;
// Sizes of text are rendered whole when made; larger ones (a message box's
// mark) only glyph by glyph, as they are drawn.
constexpr int kMaxPrefilledPixels = 24;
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
  int ascent = 0;
  int descent = 0;
  bool prefilled = false;
  std::array<Glyph, kCommonCount> common;      // when prefilled: rendered as the size was made
  std::unordered_map<char32_t, Glyph> others;  // rendered on first use
};

namespace {

struct FaceFile {
  bool tried = false;
  bool found = false;
  FallbackFace where;  // the path, face index and synthetic bold
  int unitsPerEm = 0;
  int cellUnits = 0;  // ascent plus descent, in font units
};

// The face a font description found before.
struct Request {
  int file;
  LONG height;
  FaceEntry* face;
};

struct TextLibrary {
  std::string folder = kPackagedFolder;  // of the known files
  std::array<FaceFile, FileCount> files;
  std::vector<std::unique_ptr<FaceEntry>> faces;
  std::vector<Request> requests;
};
TextLibrary library;

void ReleaseAtExit() {
  static bool registered = false;
  if (!registered) std::atexit(ReleaseGdiCaches);
  registered = true;
}

// Ascent and descent in font units, as the device measures its text cell.
std::pair<int, int> CellUnits(const FreeTypeCalls& ft, FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(ft.getSfntTable(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0)
    return {os2->usWinAscent, os2->usWinDescent};
  return {face->ascender, -face->descender};
}

// The file is read with pread(): FreeType copies what it needs of it while
// the face is open, and no page of the file is ever mapped into the program.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: zero when it is fine
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

void CloseStream(FT_Stream stream) { close(static_cast<int>(stream->descriptor.value)); }

// A face file opened for as long as it lives, at a pixel size when one is given.
class OpenedFace {
 public:
  OpenedFace(const FreeTypeCalls& calls, const FallbackFace& where, int pixels) : ft(calls) {
    const int fd = open(where.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      return;
    }
    stream.size = static_cast<unsigned long>(info.st_size);
    stream.descriptor.value = fd;
    stream.read = ReadStream;
    stream.close = CloseStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    // FreeType closes the stream, also when the face does not open.
    if (ft.openFace(ft.library, &args, where.index, &face) != 0) {
      face = nullptr;
      return;
    }
    if (pixels > 0 && ft.setPixelSizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
      ft.doneFace(face);
      face = nullptr;
    }
  }
  ~OpenedFace() {
    if (face != nullptr) ft.doneFace(face);
  }
  OpenedFace(const OpenedFace&) = delete;
  OpenedFace& operator=(const OpenedFace&) = delete;

  FT_Face face = nullptr;

 private:
  const FreeTypeCalls& ft;
  FT_StreamRec stream{};
};

bool Measure(const FreeTypeCalls* ft, FaceFile& file) {
  if (ft == nullptr) return false;
  OpenedFace opened(*ft, file.where, 0);
  if (opened.face == nullptr) return false;
  const auto [ascent, descent] = CellUnits(*ft, opened.face);
  file.unitsPerEm = opened.face->units_per_EM;
  file.cellUnits = ascent + descent;
  return file.unitsPerEm > 0 && file.cellUnits > 0;
}

FaceFile* FileOf(int index, FreeTypeInUse& ft) {
  FaceFile& file = library.files[index];
  if (!file.tried) {
    file.tried = true;
    file.where = FallbackFace{library.folder + "/" + kKnownFiles[index], 0, false};
    file.found = access(file.where.path.c_str(), R_OK) == 0 && Measure(ft.Get(), file);
    if (!file.found && FindFallbackFace(kFallbackWeights[index], file.where))
      file.found = Measure(ft.Get(), file);
  }
  return file.found ? &file : nullptr;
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

Glyph RenderGlyph(const FreeTypeCalls& ft, FT_Face face, bool embolden, char32_t code) {
  Glyph glyph;
  FT_GlyphSlot slot = face->glyph;
  if (ft.loadChar(face, code, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  if (embolden) ft.emboldenSlot(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (ft.renderGlyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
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

std::unique_ptr<FaceEntry> MakeSize(const FreeTypeCalls& ft, int index, int pixels) {
  const FaceFile& file = library.files[index];
  OpenedFace opened(ft, file.where, pixels);
  if (opened.face == nullptr) return nullptr;
  auto entry = std::make_unique<FaceEntry>();
  entry->file = index;
  entry->pixels = pixels;
  const auto [ascent, descent] = CellUnits(ft, opened.face);
  entry->ascent =
      static_cast<int>(std::lround(static_cast<double>(ascent) * pixels / file.unitsPerEm));
  entry->descent =
      static_cast<int>(std::lround(static_cast<double>(descent) * pixels / file.unitsPerEm));
  entry->prefilled = pixels <= kMaxPrefilledPixels;
  if (entry->prefilled) {
    for (char32_t c = kFirstCommon; c <= kLastCommon; ++c)
      entry->common[c - kFirstCommon] = RenderGlyph(ft, opened.face, file.where.embolden, c);
  }
  return entry;
}

// A size is made on a stack of its own: the auto-hinter's deep frames on a
// face's first glyphs would otherwise stay in the main thread's stack.
std::unique_ptr<FaceEntry> MakeSizeOnSpareStack(const FreeTypeCalls& ft, int index, int pixels) {
  struct Work {
    const FreeTypeCalls& ft;
    int index;
    int pixels;
    std::unique_ptr<FaceEntry> made;
  } work{ft, index, pixels, nullptr};
  RunOnSpareStack(
      [](void* w) {
        auto& size = *static_cast<Work*>(w);
        size.made = MakeSize(size.ft, size.index, size.pixels);
      },
      &work);
  return std::move(work.made);
}

FaceEntry* SizeOf(int index, int pixels, FreeTypeInUse& ft) {
  for (const auto& entry : library.faces)
    if (entry->file == index && entry->pixels == pixels) return entry.get();
  const FreeTypeCalls* calls = ft.Get();
  if (calls == nullptr) return nullptr;
  auto entry = MakeSizeOnSpareStack(*calls, index, pixels);
  if (entry == nullptr) return nullptr;
  library.faces.push_back(std::move(entry));
  return library.faces.back().get();
}

Glyph RenderOtherGlyph(const FaceEntry& face, char32_t code) {
  FreeTypeInUse ft;
  const FreeTypeCalls* calls = ft.Get();
  if (calls == nullptr) return Glyph{};
  const FaceFile& file = library.files[face.file];
  OpenedFace opened(*calls, file.where, face.pixels);
  if (opened.face == nullptr) return Glyph{};
  return RenderGlyph(*calls, opened.face, file.where.embolden, code);
}

}  // namespace

FaceEntry* FaceOf(GdiObject& font) {
  if (font.face != nullptr) return font.face;
  ReleaseAtExit();
  const int index = FileIndexOf(font.logFont);
  const LONG height = font.logFont.lfHeight;
  for (const Request& known : library.requests)
    if (known.file == index && known.height == height) return font.face = known.face;
  FreeTypeInUse ft;
  const FaceFile* file = FileOf(index, ft);
  if (file == nullptr) return nullptr;
  FaceEntry* face = SizeOf(index, PixelSize(font.logFont, *file), ft);
  if (face == nullptr) return nullptr;
  library.requests.push_back(Request{index, height, face});
  return font.face = face;
}

const Glyph& GlyphOf(FaceEntry& face, char32_t code) {
  if (face.prefilled && code >= kFirstCommon && code <= kLastCommon)
    return face.common[code - kFirstCommon];
  auto it = face.others.find(code);
  if (it == face.others.end()) {
    it = face.others.emplace(code, RenderOtherGlyph(face, code)).first;
  }
  return it->second;
}

int FaceAscent(const FaceEntry& face) { return face.ascent; }
int FaceDescent(const FaceEntry& face) { return face.descent; }

int OpenFaceCount() { return static_cast<int>(library.faces.size()); }

bool FontconfigLoaded() { return FallbackLoaded(); }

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
  library.faces.clear();
  library.requests.clear();
  library.files = {};
  ReleaseFallback();
}
