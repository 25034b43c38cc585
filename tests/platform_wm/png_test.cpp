// The screenshot's PNG file read back: signature, chunk checksums, and the
// pixels out of its deflate stream; and the frames the headless backend
// writes of every present.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "tests/platform_wm/wm_fixture.h"

namespace {

// These tests build PNGs with EncodePng, take them apart with ReadChunks and unpack the image data
// with Inflate, then compare samples with the source pixels. ReadChunks and Inflate hold
// expectations of their own, so a bad checksum or stream fails the test that called them. The
// frame tests run a headless window loop and compare the files it leaves with EncodePng of the
// screen at the same moment, so they rely on the encoder giving the same bytes for the same
// pixels.
uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

// Bit-by-bit CRC-32 as PNG defines it: the register starts as all ones, takes the low bit first
// and is inverted at the end.
uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// The raw scanlines of the zlib stream, inflated by zlib itself: a decoder
// that shares nothing with ours.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& z, size_t expected) {
  // The spare byte lets a stream that is one byte too long come out at expected + 1, so the
  // caller's size check sees it.
  std::vector<uint8_t> out(expected + 1);
  uLongf size = out.size();
  EXPECT_EQ(uncompress(out.data(), &size, z.data(), z.size()), Z_OK);
  out.resize(size);
  return out;
}

struct Decoded {
  uint32_t width = 0, height = 0;
  uint8_t colourType = 0;
  std::vector<uint8_t> idat;
};

// Here at stands on a chunk's length field: four bytes of length, four of type, the data, then
// four of checksum. The caller must pass at least the eight signature bytes.
Decoded ReadChunks(const std::vector<uint8_t>& png) {
  Decoded d;
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = Big32(png, at);
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // from at + 4.
    EXPECT_EQ(Crc(&png[at + 4], length + 4), Big32(png, at + 8 + length));
    const std::string type(png.begin() + static_cast<ptrdiff_t>(at + 4),
                           png.begin() + static_cast<ptrdiff_t>(at + 8));
    if (type == "IHDR") {
      d.width = Big32(png, at + 8);
      d.height = Big32(png, at + 12);
      // The header data starts at at + 8 with width and height, four bytes each, then one byte of
      // bit depth, which puts the colour type at offset 17.
      d.colourType = png[at + 17];
    }
    // The compressed stream is taken to be in one chunk, since assign replaces what an earlier one
    // gave.
    if (type == "IDAT")
      d.idat.assign(png.begin() + static_cast<ptrdiff_t>(at + 8),
                    png.begin() + static_cast<ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  return d;
}

TEST(WmPng, ScreenFileReadsBackToItsPixels) {
  // Noise above, flat runs below: both the literals and the matches of the
  // compressor are read back.
  constexpr int kWidth = 240, kHeight = 294, kStride = 256;
  // The stride is 16 pixels wider than the picture, and that padding is filled too, so an encoder
  // that read it as picture would shift the rows and fail.
  std::vector<uint32_t> pixels(static_cast<size_t>(kStride) * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const size_t x = i % kStride, y = i / kStride;
    // The lower half is in bands 20 pixels wide: x = 45 gives band 2, colour 0x204060.
    pixels[i] = y < 147 ? static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF
                        : static_cast<uint32_t>(x / 20) * 0x102030u;
  }
  const std::vector<uint8_t> png = EncodePng(kWidth, kHeight, kStride, pixels);
  ASSERT_GT(png.size(), 8u);
  const Decoded d = ReadChunks(png);
  EXPECT_EQ(d.width, uint32_t{kWidth});
  EXPECT_EQ(d.height, uint32_t{kHeight});
  EXPECT_EQ(d.colourType, 2) << "RGB";
  // A row is one filter byte and three bytes a pixel, 721 here, so the 294 rows inflate to 211974
  // bytes.
  const size_t row = 1 + 3 * kWidth;
  const std::vector<uint8_t> raw = Inflate(d.idat, kHeight * row);
  ASSERT_EQ(raw.size(), static_cast<size_t>(kHeight) * row);
  for (int y = 0; y < kHeight; ++y) {
    ASSERT_EQ(raw[y * row], 0) << "no filter on row " << y;
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &raw[static_cast<size_t>(y) * row + 1 + 3 * static_cast<size_t>(x)];
      const uint32_t got = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      ASSERT_EQ(got, pixels[static_cast<size_t>(y) * kStride + static_cast<size_t>(x)])
          << x << ", " << y;
    }
  }
  EXPECT_LT(png.size(), kHeight * row) << "the flat half is compressed";
}

// Pixels with alpha 0 still carry colour, so samples multiplied by their alpha or cleared would
// show.
TEST(WmPng, RgbaSamplesKeepTheirAlpha) {
  constexpr int kWidth = 3, kHeight = 2;
  const std::vector<uint8_t> rgba = {1, 2, 3, 0,   4, 5, 6, 128, 7, 8, 9, 255,
                                     9, 8, 7, 255, 6, 5, 4, 64,  3, 2, 1, 0};
  const Decoded d = ReadChunks(EncodePng(kWidth, kHeight, PngFormat::Rgba, rgba));
  EXPECT_EQ(d.colourType, 6) << "RGBA";
  const std::vector<uint8_t> raw = Inflate(d.idat, kHeight * (1 + 4 * kWidth));
  const std::vector<uint8_t> expected = {0, 1, 2, 3, 0,   4, 5, 6, 128, 7, 8, 9, 255,
                                         0, 9, 8, 7, 255, 6, 5, 4, 64,  3, 2, 1, 0};
  EXPECT_EQ(raw, expected);
  // The picture needs 3 * 2 * 4 = 24 bytes; ten are too few, and the answer is an empty file
  // rather than a partial one.
  EXPECT_TRUE(EncodePng(kWidth, kHeight, PngFormat::Rgba, std::span(rgba).first(10)).empty());
}

TEST(WmPng, NothingIsWrittenForAnEmptyOrShortPicture) {
  EXPECT_TRUE(EncodePng(0, 10, 0, {}).empty());
  std::vector<uint32_t> few(10);
  // Ten pixels cannot fill 4 rows of 4.
  EXPECT_TRUE(EncodePng(4, 4, 4, few).empty());
}

// With VEDEDUDA_HEADLESS_FRAMES set at the start, each present leaves a
// picture of the screen as it was then, in order; without it none.
class WmFrames : public WmTest {
 protected:
  // The variable belongs to the whole process, so it is cleared before later tests start. The
  // error code keeps remove_all from throwing.
  void TearDown() override {
    unsetenv("VEDEDUDA_HEADLESS_FRAMES");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    WmTest::TearDown();
  }
  // A folder that does not exist gives an empty list, not an exception. The directory is read in
  // no set order, so the sort puts the frames in present order, which needs file names that sort
  // that way.
  std::vector<std::filesystem::path> Frames() const {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  // The process id keeps test programs running side by side out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vededuda-frames-" + std::to_string(getpid()));
};

using What = ScriptStep::What;

// Stream buffer iterators copy raw bytes without skipping whitespace; a file that cannot be opened
// reads as empty.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WmFrames, EveryPresentedFrameIsWrittenWhenAFolderIsNamed) {
  setenv("VEDEDUDA_HEADLESS_FRAMES", folder.c_str(), 1);
  StartHeadless();
  HWND main = MakeWindow({0, 0, 240, 268});
  std::vector<uint8_t> firstScreen;
  HeadlessScript({CheckAt(100,
                          [&] {
                            // The screen is encoded before the box is drawn, so it is what the
                            // first frame must hold.
                            firstScreen = EncodePng(240, 294, 240,
                                                    std::span(HeadlessScreen().pixels, 240 * 294));
                            // The black box changes the screen, so a later present has a different
                            // picture to write.
                            RECT box{10, 10, 50, 50};
                            HDC dc = GetDC(main);
                            FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                            ReleaseDC(main, dc);
                          }),
                  {200, What::End}});
  RunLoop();
  const std::vector<std::filesystem::path> frames = Frames();
  ASSERT_EQ(static_cast<int>(frames.size()), HeadlessPresentCount());
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(FileBytes(frames.front()), firstScreen) << frames.front();
  EXPECT_EQ(FileBytes(frames.back()),
            EncodePng(240, 294, 240, std::span(HeadlessScreen().pixels, 240 * 294)))
      << frames.back();
}

TEST_F(WmFrames, NoFrameIsWrittenWithoutTheVariable) {
  // The variable may be set in the environment the tests were started from.
  unsetenv("VEDEDUDA_HEADLESS_FRAMES");
  StartHeadless();
  MakeWindow({0, 0, 240, 268});
  HeadlessScript({{200, What::End}});
  RunLoop();
  // Without a present, an empty folder would prove nothing.
  EXPECT_GT(HeadlessPresentCount(), 0);
  EXPECT_TRUE(Frames().empty());
}

}  // namespace
