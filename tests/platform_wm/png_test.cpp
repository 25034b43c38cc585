// The screenshot's PNG file read back: signature, chunk checksums, and the
// pixels out of its stored deflate blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/png.h"

namespace {

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// The raw scanlines out of a zlib stream of stored blocks.
std::vector<uint8_t> Unstore(const std::vector<uint8_t>& z) {
  std::vector<uint8_t> out;
  size_t at = 2;
  for (bool last = false; !last;) {
    last = z.at(at) & 1;
    EXPECT_EQ(z[at] & 6, 0) << "stored block";
    const size_t length = z[at + 1] | (size_t{z[at + 2]} << 8);
    EXPECT_EQ(length ^ 0xFFFF, z[at + 3] | (size_t{z[at + 4]} << 8));
    out.insert(out.end(), z.begin() + static_cast<ptrdiff_t>(at + 5), z.begin() + static_cast<ptrdiff_t>(at + 5 + length));
    at += 5 + length;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : out) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(Big32(z, at), (b << 16) | a) << "Adler-32";
  return out;
}

TEST(WmPng, ScreenFileReadsBackToItsPixels) {
  // Big enough for several stored blocks.
  constexpr int kWidth = 240, kHeight = 294, kStride = 256;
  std::vector<uint32_t> pixels(static_cast<size_t>(kStride) * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const std::vector<uint8_t> png = EncodePng(kWidth, kHeight, kStride, pixels);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  std::vector<uint8_t> idat;
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = Big32(png, at);
    EXPECT_EQ(Crc(&png[at + 4], length + 4), Big32(png, at + 8 + length));
    const std::string type(png.begin() + static_cast<ptrdiff_t>(at + 4), png.begin() + static_cast<ptrdiff_t>(at + 8));
    if (type == "IHDR") {
      EXPECT_EQ(Big32(png, at + 8), uint32_t{kWidth});
      EXPECT_EQ(Big32(png, at + 12), uint32_t{kHeight});
    }
    if (type == "IDAT") idat.assign(png.begin() + static_cast<ptrdiff_t>(at + 8), png.begin() + static_cast<ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  const std::vector<uint8_t> raw = Unstore(idat);
  ASSERT_EQ(raw.size(), static_cast<size_t>(kHeight) * (1 + 3 * kWidth));
  for (int y : {0, 147, kHeight - 1}) {
    for (int x : {0, 100, kWidth - 1}) {
      const uint8_t* p = &raw[static_cast<size_t>(y) * (1 + 3 * kWidth) + 1 + 3 * static_cast<size_t>(x)];
      const uint32_t got = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      EXPECT_EQ(got, pixels[static_cast<size_t>(y) * kStride + static_cast<size_t>(x)]) << x << ", " << y;
    }
  }
}

TEST(WmPng, NothingIsWrittenForAnEmptyOrShortPicture) {
  EXPECT_TRUE(EncodePng(0, 10, 0, {}).empty());
  std::vector<uint32_t> few(10);
  EXPECT_TRUE(EncodePng(4, 4, 4, few).empty());
}

}  // namespace
