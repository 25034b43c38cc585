// The BMP reader on good pictures of each kind, on a table of damaged and
// hostile files, and through bitmap files on disk.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/bmp_decode.h"
#include "platform/gdi/objects.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "tests/support/bmp_file.h"
#include "tests/support/canvas.h"
#include "tests/support/files.h"
#include "tests/support/table_cases.h"

namespace {

// Checks the BMP reader from three sides: pictures it must decode pixel for pixel, damaged files
// it must refuse, and bitmaps loaded from a path on disk. DecodeBmp runs the reader's two steps in
// order, because the buffer for the second is sized from what the first measured. A BmpSpec drives
// both ends of a good case: MakeBmp turns it into file bytes, and Expected works out the same
// colours again for the comparison. The damaged cases start from such a file and overwrite bytes
// at fixed header offsets.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// The picture in both steps of the reader, or nothing.
std::optional<DecodedImage> DecodeBmp(std::span<const uint8_t> bytes) {
  const std::optional<BmpSize> size = MeasureBmp(bytes);
  if (!size) return std::nullopt;
  DecodedImage image{size->width, size->height,
                     std::vector<uint32_t>(size_t(size->width) * size->height)};
  if (!DecodeBmpInto(bytes, image.pixels)) return std::nullopt;
  return image;
}

struct BmpSpec {
  int width = 3;
  int height = 2;  // rows; stored bottom-up unless topDown
  int bits = 24;
  bool topDown = false;
  uint32_t infoSize = 40;
  uint32_t colors = 4;  // palette entries written for 8 bits
  // GoogleTest finds this by argument lookup and prints a failing case with it.
  friend void PrintTo(const BmpSpec& s, std::ostream* out) {
    *out << s.width << "x" << s.height << "x" << s.bits << (s.topDown ? " top-down" : " bottom-up")
         << " header " << s.infoSize << " colours " << s.colors;
  }
};

// Pixel (x, y) of the test picture, 0x00RRGGBB; for 8 bits the index is x + 2y.
uint32_t TestPixel(int x, int y) {
  return (uint32_t(x * 40 % 256) << 16) | (uint32_t(y * 90 % 256) << 8) | 0x33;
}
// Index 0 is already 0x010203, so a missing entry, which reads as black, stands out. The cases
// reach index 99 + 2 * 73 = 245 at most, which gives 0xF7EEE2; from 254 on the product would spill
// into the top byte.
uint32_t PaletteColor(int index) { return 0x010203u * static_cast<uint32_t>(index + 1); }

// Little-endian, as BMP fields are stored, and without a bounds check: both bytes must already
// exist in the vector.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// The test picture, through the shared builder.
std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
  return MakeBmp(BmpShape{
      s.width, s.height, s.bits, s.topDown, s.infoSize, s.colors,
      [&s](int x, int y) { return s.bits == 8 ? uint32_t((x + 2 * y) % 256) : TestPixel(x, y); },
      PaletteColor});
}

uint32_t Expected(const BmpSpec& s, int x, int y) {
  if (s.bits == 24) return TestPixel(x, y);
  const int index = (x + 2 * y) % 256;
  // With 3 colours, pixel (3, 0) has index 3, one past the last entry, and is expected to be
  // black.
  return index < int(s.colors) ? PaletteColor(index) : 0;  // no palette entry: black
}

class GoodBmp : public testing::TestWithParam<BmpSpec> {};

TEST_P(GoodBmp, DecodesEveryPixelTopRowFirst) {
  const BmpSpec& s = GetParam();
  const std::vector<uint8_t> file = MakeBmp(s);
  const auto image = DecodeBmp(file);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, s.width);
  ASSERT_EQ(image->height, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      ASSERT_EQ(image->pixels[size_t(y) * s.width + x], Expected(s, x, y)) << x << "," << y;
  // The same bytes without the file header, as a bare info header and what follows.
  const std::vector<uint8_t> bare(file.begin() + 14, file.end());
  // Dropping 14 bytes also drops the pixel offset stored at byte 10, so the reader has to find the
  // pixels from the info header and palette alone.
  const auto fromBare = DecodeBmp(bare);
  ASSERT_TRUE(fromBare.has_value());
  EXPECT_EQ(fromBare->pixels, image->pixels);
}

// Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes and 3 of padding. The fifth
// value is the info header's size, so 108 and 124 check that what follows a longer header is still
// found.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GoodBmp,
    testing::Values(BmpSpec{3, 2, 24, false}, BmpSpec{3, 2, 24, true},
                    // Widths whose rows need 1, 2 and 3 bytes of padding.
                    BmpSpec{1, 3, 24, false}, BmpSpec{2, 2, 24, true}, BmpSpec{5, 2, 24, false},
                    BmpSpec{3, 2, 8, false, 40, 8}, BmpSpec{5, 3, 8, true, 40, 16},
                    // Indices past a short palette read as black.
                    BmpSpec{6, 2, 8, false, 40, 3}, BmpSpec{4, 2, 24, false, 124},
                    BmpSpec{4, 2, 8, true, 108, 10}, BmpSpec{100, 74, 24, false},
                    BmpSpec{100, 74, 8, false, 40, 256}));

struct Damage : NamedCase {
  std::function<void(std::vector<uint8_t>&)> apply;
};

void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) { Put32(b, at, v); }

// Offsets count from the start of the file: pixel offset 10, header size 14, width 18, height 22,
// planes 26, bit count 28, compression 30, palette size 46. The base file has 54 bytes of headers,
// 32 of palette and 12 of pixels, so a 124-byte header or a palette of 256 runs past its end. Its
// 4-byte rows need no padding, so losing one byte loses a pixel.
const Damage kDamages[] = {
    {"empty", [](auto& b) { b.clear(); }},
    {"only the magic", [](auto& b) { b.resize(2); }},
    {"truncated info header", [](auto& b) { b.resize(30); }},
    {"truncated pixel data", [](auto& b) { b.pop_back(); }},
    {"truncated palette", [](auto& b) { b.resize(14 + 40 + 8); }},
    {"zero width", [](auto& b) { Set32(b, 18, 0); }},
    {"negative width", [](auto& b) { Set32(b, 18, uint32_t(-3)); }},
    {"zero height", [](auto& b) { Set32(b, 22, 0); }},
    {"most negative height", [](auto& b) { Set32(b, 22, 0x80000000u); }},
    {"huge width", [](auto& b) { Set32(b, 18, 5000); }},
    {"huge height", [](auto& b) { Set32(b, 22, uint32_t(-5000)); }},
    {"width that overflows a row", [](auto& b) { Set32(b, 18, 0x7FFFFFFF); }},
    {"16 bits", [](auto& b) { Put16(b, 28, 16); }},
    {"32 bits", [](auto& b) { Put16(b, 28, 32); }},
    {"4 bits", [](auto& b) { Put16(b, 28, 4); }},
    {"RLE compression", [](auto& b) { Set32(b, 30, 1); }},
    {"bit fields", [](auto& b) { Set32(b, 30, 3); }},
    {"two planes", [](auto& b) { Put16(b, 26, 2); }},
    {"core header", [](auto& b) { Set32(b, 14, 12); }},
    {"info header past the end", [](auto& b) { Set32(b, 14, 124); }},
    {"oversized info header", [](auto& b) { Set32(b, 14, 100000); }},
    {"palette of 300", [](auto& b) { Set32(b, 46, 300); }},
    {"palette past the end", [](auto& b) { Set32(b, 46, 256); }},
    {"pixels past the end", [](auto& b) { Set32(b, 10, uint32_t(b.size())); }},
    {"pixel offset far away", [](auto& b) { Set32(b, 10, 0xFFFFFFF0u); }},
    {"pixel offset inside the palette", [](auto& b) { Set32(b, 10, 14 + 40 + 4); }},
};

class DamagedBmp : public testing::TestWithParam<Damage> {};

TEST_P(DamagedBmp, GivesNothing) {
  std::vector<uint8_t> file = MakeBmp(BmpSpec{4, 3, 8, false, 40, 8});
  GetParam().apply(file);
  EXPECT_FALSE(DecodeBmp(file).has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedBmp, testing::ValuesIn(kDamages), CaseName<Damage>);

TEST(DamagedBmp, RandomlyCorruptedFilesNeverCrash) {
  // Headers with random bytes: each either decodes to a bounded picture or gives nothing.
  std::mt19937 random(7);
  for (const BmpSpec& spec : {BmpSpec{7, 5, 8, false, 40, 20}, BmpSpec{7, 5, 24, true}}) {
    const std::vector<uint8_t> good = MakeBmp(spec);
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> file = good;
      // One to four writes land in the first 64 bytes: the 54 of headers and the start of the
      // palette or pixels. A byte may be hit twice or keep its value.
      const int flips = 1 + int(random() % 4);
      for (int i = 0; i < flips; ++i)
        file[random() % std::min<size_t>(file.size(), 64)] = uint8_t(random());
      // About a quarter of the files are also cut, to between 0 and size - 1 bytes.
      if (random() % 4 == 0) file.resize(random() % file.size());
      const auto image = DecodeBmp(file);
      if (image) {
        ASSERT_LE(image->width, kMaxBmpSide);
        ASSERT_EQ(image->pixels.size(), size_t(image->width) * image->height);
      }
    }
  }
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("vededuda_gdi_" + name);
  EXPECT_TRUE(WriteBytes(path, bytes)) << path;
  return path.string();
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(BitmapFile, LoadsAPictureFromDiskAndDrawsIt) {
  const BmpSpec spec{5, 3, 24, false};
  const std::string path = WriteTempFile("good.bmp", MakeBmp(spec));
  HBITMAP bitmap = SHLoadDIBitmap(Wide(path).c_str());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(BitmapSize(bitmap).cx, 5);
  EXPECT_EQ(BitmapSize(bitmap).cy, 3);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Two opposite corners tell a flipped picture from a right one. ColorFromPixel is needed because
  // a COLORREF keeps red in its low byte.
  EXPECT_EQ(GetPixel(dc, 4, 2), ColorFromPixel(TestPixel(4, 2)));
  EXPECT_EQ(GetPixel(dc, 0, 0), ColorFromPixel(TestPixel(0, 0)));
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  std::filesystem::remove(path);
}

TEST(BitmapFile, MissingDamagedAndSpecialFilesGiveNothing) {
  std::vector<uint8_t> damaged = MakeBmp(BmpSpec{});
  // A row of 3 pixels is 9 bytes padded to 12, so this cuts only the padding of the last row: even
  // that much missing must make the load fail.
  damaged.resize(damaged.size() - 3);
  const std::string bad = WriteTempFile("damaged.bmp", damaged);
  EXPECT_EQ(SHLoadDIBitmap(Wide(bad).c_str()), nullptr);
  std::filesystem::remove(bad);
  EXPECT_EQ(SHLoadDIBitmap(u"/nonexistent/vededuda/none.bmp"), nullptr);
  EXPECT_EQ(SHLoadDIBitmap(Wide(std::filesystem::temp_directory_path().string()).c_str()), nullptr);
  // This device never reports an end, so a loader that simply read to the end would hang here.
  EXPECT_EQ(SHLoadDIBitmap(u"/dev/zero"), nullptr);
  EXPECT_EQ(SHLoadDIBitmap(u""), nullptr);
  EXPECT_EQ(SHLoadDIBitmap(nullptr), nullptr);
}

}  // namespace
