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
//
// The sizes, the other glyphs and their pixels are held in fixed tables in
// static storage, whose pages cost memory only once written; room that is
// emptied is given back to the system.
#include "platform/gdi/fonts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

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

// The game makes three sizes at start (about 15 KiB of glyphs in all); a
// message box's mark and a frame's title take one more each, the tests up
// to six at once.
constexpr int kMaxSizes = 16;
constexpr int kMaxRequests = 32;
constexpr int kMaxOtherGlyphs = 256;
constexpr size_t kPage = 4096;
// The printable characters of a 24-pixel size take about 20 KiB, of a
// 12-pixel one about 5 KiB.
constexpr size_t kSizeGlyphBytes = size_t{160} << 10;
// A glyph of the largest size, 512 pixels, takes up to about 200 KiB.
constexpr size_t kOtherGlyphBytes = size_t{1} << 20;

enum FileIndex { Regular, Bold, FileCount };

// Where fonts-dejavu-core puts the two faces.
constexpr std::string_view kPackagedFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kKnownFiles[FileCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr int kFallbackWeights[FileCount] = {FW_NORMAL, FW_BOLD};

}  // namespace

struct FaceEntry {
  int file = 0;
  int pixels = 0;
  int ascent = 0;
  int descent = 0;
  bool prefilled = false;
  std::array<Glyph, kCommonCount> common{};  // when prefilled: rendered as the size was made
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

// A glyph outside a size's printable characters, rendered on first use.
struct OtherGlyph {
  const FaceEntry* face;
  char32_t code;
  Glyph glyph;
};

// The pixels of rendered glyphs, packed one after another, emptied whole.
struct GlyphRoom {
  std::span<uint8_t> bytes;
  size_t used = 0;
  bool exhausted = false;  // a glyph found no room since it was last emptied
};

alignas(kPage) uint8_t sizeGlyphBytes[kSizeGlyphBytes];
alignas(kPage) uint8_t otherGlyphBytes[kOtherGlyphBytes];

struct TextLibrary {
  bool folderGiven = false;  // else the known files are in kPackagedFolder
  HostText folder;
  std::array<FaceFile, FileCount> files{};
  std::array<FaceEntry, kMaxSizes> sizes{};
  int sizeCount = 0;
  std::array<Request, kMaxRequests> requests{};
  int requestCount = 0;
  std::array<OtherGlyph, kMaxOtherGlyphs> others{};
  int otherCount = 0;
};
// All zeros, so the record lies in zeroed storage: its pages cost memory
// only once written. The rooms, which point at their bytes, are beside it.
constinit TextLibrary library;
constinit GlyphRoom sizeRoom{sizeGlyphBytes};    // the sizes' printable characters
constinit GlyphRoom otherRoom{otherGlyphBytes};  // the other glyphs

uint8_t* TakeRoom(GlyphRoom& room, size_t bytes) {
  if (bytes > room.bytes.size() - room.used) {
    room.exhausted = true;
    return nullptr;
  }
  uint8_t* taken = room.bytes.data() + room.used;
  room.used += bytes;
  return taken;
}

// Back to a given mark: what was taken after it is given back to the system.
void EmptyRoomTo(GlyphRoom& room, size_t mark) {
  const size_t keptPages = (mark + kPage - 1) / kPage * kPage;
  const size_t usedPages = (room.used + kPage - 1) / kPage * kPage;
  if (usedPages > keptPages)
    madvise(room.bytes.data() + keptPages, usedPages - keptPages, MADV_DONTNEED);
  room.used = mark;
  room.exhausted = false;
}

void ForgetOtherGlyphs() {
  library.otherCount = 0;
  EmptyRoomTo(otherRoom, 0);
}

// Every size, and with them the other glyphs, made again as they are next drawn.
void ForgetSizes() {
  ForEachFont([](GdiObject& font) { font.face = nullptr; });
  library.sizeCount = 0;
  library.requestCount = 0;
  EmptyRoomTo(sizeRoom, 0);
  ForgetOtherGlyphs();
}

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
    const int fd = open(TextCStr(where.path), O_RDONLY | O_CLOEXEC);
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

// Built in place (only the bytes of the path are written), into a path that
// is empty: it stays empty when the folder given is too long, so that no
// other file is named.
void PutKnownFilePath(int index, HostText& path) {
  if (library.folderGiven && library.folder.tooLong) return;
  AppendText(path, library.folderGiven ? TextView(library.folder) : kPackagedFolder);
  AppendText(path, "/");
  AppendText(path, kKnownFiles[index]);
}

FaceFile* FileOf(int index, FreeTypeInUse& ft) {
  FaceFile& file = library.files[index];
  if (!file.tried) {
    file.tried = true;
    PutKnownFilePath(index, file.where.path);  // the record is all zeros until tried
    file.found = !TextEmpty(file.where.path) && access(TextCStr(file.where.path), R_OK) == 0 &&
                 Measure(ft.Get(), file);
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

// Where a rendered glyph's pixels are kept: null when there is no room.
using RoomFor = uint8_t* (*)(size_t bytes);

Glyph RenderGlyph(const FreeTypeCalls& ft, FT_Face face, bool embolden, char32_t code,
                  RoomFor roomFor) {
  Glyph glyph;
  FT_GlyphSlot slot = face->glyph;
  if (ft.loadChar(face, code, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  if (embolden) ft.emboldenSlot(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (ft.renderGlyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  if (width == 0 || height == 0) return glyph;
  uint8_t* coverage = roomFor(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (coverage == nullptr) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = width;
  glyph.height = height;
  glyph.coverage = coverage;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      const int value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
      coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(value);
    }
  }
  return glyph;
}

enum class Made { Size, NoFace, NoRoom };

// Makes the size in the next free entry of the table, which has one.
Made MakeSize(const FreeTypeCalls& ft, int index, int pixels) {
  const FaceFile& file = library.files[index];
  OpenedFace opened(ft, file.where, pixels);
  if (opened.face == nullptr) return Made::NoFace;
  FaceEntry& entry = library.sizes[static_cast<size_t>(library.sizeCount)];
  entry = FaceEntry{};
  entry.file = index;
  entry.pixels = pixels;
  const auto [ascent, descent] = CellUnits(ft, opened.face);
  entry.ascent =
      static_cast<int>(std::lround(static_cast<double>(ascent) * pixels / file.unitsPerEm));
  entry.descent =
      static_cast<int>(std::lround(static_cast<double>(descent) * pixels / file.unitsPerEm));
  entry.prefilled = pixels <= kMaxPrefilledPixels;
  if (entry.prefilled) {
    const size_t mark = sizeRoom.used;
    for (char32_t c = kFirstCommon; c <= kLastCommon; ++c)
      entry.common[c - kFirstCommon] =
          RenderGlyph(ft, opened.face, file.where.embolden, c,
                      [](size_t bytes) { return TakeRoom(sizeRoom, bytes); });
    if (sizeRoom.exhausted) {
      EmptyRoomTo(sizeRoom, mark);
      return Made::NoRoom;
    }
  }
  ++library.sizeCount;
  return Made::Size;
}

// A size is made on a stack of its own: the auto-hinter's deep frames on a
// face's first glyphs would otherwise stay in the main thread's stack.
Made MakeSizeOnSpareStack(const FreeTypeCalls& ft, int index, int pixels) {
  struct Work {
    const FreeTypeCalls& ft;
    int index;
    int pixels;
    Made made;
  } work{ft, index, pixels, Made::NoFace};
  RunOnSpareStack(
      [](void* w) {
        auto& size = *static_cast<Work*>(w);
        size.made = MakeSize(size.ft, size.index, size.pixels);
      },
      &work);
  return work.made;
}

FaceEntry* SizeOf(int index, int pixels, FreeTypeInUse& ft) {
  for (int i = 0; i < library.sizeCount; ++i) {
    FaceEntry& entry = library.sizes[static_cast<size_t>(i)];
    if (entry.file == index && entry.pixels == pixels) return &entry;
  }
  const FreeTypeCalls* calls = ft.Get();
  if (calls == nullptr) return nullptr;
  if (library.sizeCount == kMaxSizes) ForgetSizes();
  Made made = MakeSizeOnSpareStack(*calls, index, pixels);
  if (made == Made::NoRoom && library.sizeCount > 0) {
    ForgetSizes();
    made = MakeSizeOnSpareStack(*calls, index, pixels);
  }
  if (made != Made::Size) return nullptr;
  return &library.sizes[static_cast<size_t>(library.sizeCount - 1)];
}

// Room for another glyph, made by forgetting the others when they fill it.
uint8_t* RoomForOtherGlyph(size_t bytes) {
  if (uint8_t* room = TakeRoom(otherRoom, bytes)) return room;
  ForgetOtherGlyphs();
  return TakeRoom(otherRoom, bytes);
}

Glyph RenderOtherGlyph(const FaceEntry& face, char32_t code) {
  FreeTypeInUse ft;
  const FreeTypeCalls* calls = ft.Get();
  if (calls == nullptr) return Glyph{};
  const FaceFile& file = library.files[face.file];
  OpenedFace opened(*calls, file.where, face.pixels);
  if (opened.face == nullptr) return Glyph{};
  return RenderGlyph(*calls, opened.face, file.where.embolden, code, RoomForOtherGlyph);
}

}  // namespace

FaceEntry* FaceOf(GdiObject& font) {
  if (font.face != nullptr) return font.face;
  ReleaseAtExit();
  const int index = FileIndexOf(font.logFont);
  const LONG height = font.logFont.lfHeight;
  for (int i = 0; i < library.requestCount; ++i) {
    const Request& known = library.requests[static_cast<size_t>(i)];
    if (known.file == index && known.height == height) return font.face = known.face;
  }
  FreeTypeInUse ft;
  const FaceFile* file = FileOf(index, ft);
  if (file == nullptr) return nullptr;
  FaceEntry* face = SizeOf(index, PixelSize(font.logFont, *file), ft);
  if (face == nullptr) return nullptr;
  // A description not kept is found again through its file and size.
  if (library.requestCount < kMaxRequests)
    library.requests[static_cast<size_t>(library.requestCount++)] = Request{index, height, face};
  return font.face = face;
}

const Glyph& GlyphOf(FaceEntry& face, char32_t code) {
  if (face.prefilled && code >= kFirstCommon && code <= kLastCommon)
    return face.common[code - kFirstCommon];
  for (int i = 0; i < library.otherCount; ++i) {
    const OtherGlyph& other = library.others[static_cast<size_t>(i)];
    if (other.face == &face && other.code == code) return other.glyph;
  }
  if (library.otherCount == kMaxOtherGlyphs) ForgetOtherGlyphs();
  // Rendered before its entry is taken: making room may forget the others.
  const Glyph glyph = RenderOtherGlyph(face, code);
  OtherGlyph& entry = library.others[static_cast<size_t>(library.otherCount++)];
  entry = OtherGlyph{&face, code, glyph};
  return entry.glyph;
}

int FaceAscent(const FaceEntry& face) { return face.ascent; }
int FaceDescent(const FaceEntry& face) { return face.descent; }

int OpenFaceCount() { return library.sizeCount; }

bool FontconfigLoaded() { return FallbackLoaded(); }

void SetKnownFontFolder(const char* folder) {
  ReleaseGdiCaches();
  library.folderGiven = folder != nullptr;
  library.folder = folder != nullptr ? JoinedText(folder) : HostText{};
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  GdiObject* o = NewFontObject();
  if (o == nullptr) return nullptr;
  o->logFont = *font;
  return o;
}

void ReleaseGdiCaches() {
  ForgetSizes();
  library.files = {};
  ReleaseFallback();
}
