/*
 * Feeds wave images to ParseWave: good ones to check the format and samples it reports, damaged
 * ones to check that it refuses them and leaves its output alone. MakeWave builds an image from a
 * WaveShape, and the helpers spoil it either before it is built or byte by byte afterwards. A
 * parsed sound points into the image it came from, so the image must outlive it. The last test
 * checks those pointers on truncated and randomly changed images.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/services/wave.h"
#include "tests/support/wave_file.h"

namespace {

struct Parsed {
  bool ok;
  SoundData sound;
};

// The samples in the result still point into the caller's image, so a temporary must not be passed
// if they are to be read; checking ok or the byte count is fine.
Parsed Parse(const std::vector<uint8_t>& image) {
  SoundData sound{};
  const bool ok = ParseWave(image, &sound);
  return {ok, sound};
}

// Writes the value low byte first, as RIFF stores its numbers: 5 becomes 05 00 00 00. Nothing
// checks the range, so the image must reach at least four bytes past the offset.
void Put32(std::vector<uint8_t>* image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*image)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Offsets in a MakeWave image without a leading chunk.
constexpr size_t kRiffSize = 4;
// After "RIFF", its size and "WAVE", four bytes each. The fmt chunk then takes 8 bytes of header
// and 16 of body, so the data chunk starts at 12 + 8 + 16 = 36, its size is at 40 and its samples
// at 44.
constexpr size_t kFmtId = 12;
constexpr size_t kDataId = 36;
constexpr size_t kDataSize = 40;

TEST(Wave, ReadsEightBitMono) {
  const auto image = MakeWave({});
  const Parsed p = Parse(image);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.sound.rate, 8000);
  EXPECT_EQ(p.sound.bitsPerSample, 8);
  EXPECT_EQ(p.sound.channels, 1);
  EXPECT_EQ(p.sound.bytes, 4u);
  // The same address, not just equal bytes: the parser hands out a pointer into the image.
  EXPECT_EQ(p.sound.samples, image.data() + kDataSize + 4);
}

// A frame is 2 channels of 2 bytes, so of 10 bytes 8 are kept. The three-byte LIST chunk has a pad
// byte that its size does not count; a parser that missed it would look for the next chunk one
// byte early.
TEST(Wave, ReadsSixteenBitStereoAfterAnOddChunkAndDropsAPartFrame) {
  WaveShape shape;
  shape.channels = 2;
  shape.bitsPerSample = 16;
  shape.rate = 44100;
  shape.samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};      // two frames and half of one
  shape.leadingChunk = Chunk("LIST", {'a', 'b', 'c'});  // padded to four bytes
  const auto image = MakeWave(shape);
  const Parsed p = Parse(image);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.sound.rate, 44100);
  EXPECT_EQ(p.sound.bitsPerSample, 16);
  EXPECT_EQ(p.sound.channels, 2);
  EXPECT_EQ(p.sound.bytes, 8u);
  EXPECT_EQ(p.sound.samples[0], 1);
}

TEST(Wave, AcceptsAnUnpaddedLastChunkAndBytesAfterTheRiffChunk) {
  WaveShape shape;
  shape.samples = {1, 2, 3};
  auto unpadded = MakeWave(shape);
  unpadded.pop_back();  // the pad byte of the odd data chunk
  // Three samples and a pad byte make 48 bytes; without the pad 47 are left, and the RIFF size has
  // to follow, to 39, or the image would be refused as cut short.
  Put32(&unpadded, kRiffSize, static_cast<uint32_t>(unpadded.size() - 8));
  EXPECT_TRUE(Parse(unpadded).ok);

  auto trailing = MakeWave({});
  // The RIFF size is left as it was, so these four bytes lie outside the chunk and must be
  // ignored.
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  const Parsed p = Parse(trailing);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.sound.bytes, 4u);
}

// The image is a function so that it is built when its turn comes and freed after its check, which
// matters for the one as large as the size cap.
struct Damage {
  const char* what;
  std::function<std::vector<uint8_t>()> image;
};

// Changes the shape before the image is built, so the chunk sizes still fit and the changed value
// is what the parser has to object to.
std::vector<uint8_t> WithShape(std::function<void(WaveShape&)> change) {
  WaveShape shape;
  change(shape);
  return MakeWave(shape);
}

// Changes the finished bytes, so that sizes and identifiers can contradict what is really there.
std::vector<uint8_t> Patched(std::function<void(std::vector<uint8_t>&)> change) {
  auto image = MakeWave({});
  change(image);
  return image;
}

// clang-format off
const Damage kDamaged[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }},
    {"header only", [] { return std::vector<uint8_t>{'R', 'I', 'F', 'F', 4, 0, 0, 0}; }},
    {"not RIFF", [] { return Patched([](auto& i) { i[3] = 'X'; }); }},
    {"not WAVE", [] { return Patched([](auto& i) { i[8] = 'A'; }); }},
    {"RIFF longer than the file", [] { return Patched([](auto& i) { i.resize(i.size() - 2); }); }},
    {"RIFF size overflows", [] { return Patched([](auto& i) { Put32(&i, kRiffSize, 0xFFFFFFFF); }); }},
    {"RIFF size below WAVE", [] { return Patched([](auto& i) { Put32(&i, kRiffSize, 2); }); }},
    {"data past the RIFF", [] { return Patched([](auto& i) { Put32(&i, kDataSize, 5); }); }},
    {"data size overflows", [] { return Patched([](auto& i) { Put32(&i, kDataSize, 0xFFFFFFF8); }); }},
    {"fmt size overflows", [] { return Patched([](auto& i) { Put32(&i, kFmtId + 4, 0xFFFFFFFF); }); }},
    {"no fmt", [] { return Patched([](auto& i) { i[kFmtId] = 'x'; }); }},
    {"no data", [] { return Patched([](auto& i) { i[kDataId] = 'x'; }); }},
    {"fmt too short", [] { return Riff({Chunk("fmt ", std::vector<uint8_t>(14, 1)), Chunk("data", {1, 2})}); }},
    {"IEEE float", [] { return WithShape([](WaveShape& s) { s.formatTag = 3; }); }},
    {"ADPCM", [] { return WithShape([](WaveShape& s) { s.formatTag = 2; }); }},
    {"no channels", [] { return WithShape([](WaveShape& s) { s.channels = 0; }); }},
    {"three channels", [] { return WithShape([](WaveShape& s) { s.channels = 3; }); }},
    {"24 bits", [] { return WithShape([](WaveShape& s) { s.bitsPerSample = 24; }); }},
    {"zero bits", [] { return WithShape([](WaveShape& s) { s.bitsPerSample = 0; }); }},
    {"zero rate", [] { return WithShape([](WaveShape& s) { s.rate = 0; }); }},
    {"absurd rate", [] { return WithShape([](WaveShape& s) { s.rate = 50'000'000; }); }},
    {"block align wrong", [] { return WithShape([](WaveShape& s) { s.blockAlign = 3; }); }},
    {"block align zero", [] { return WithShape([](WaveShape& s) { s.blockAlign = 0; }); }},
    {"no whole frame", [] {
       // A frame takes two bytes at 16 bits, so a single byte holds none.
       return WithShape([](WaveShape& s) {
         s.bitsPerSample = 16;
         s.samples = {1};
       });
     }},
    {"no samples", [] { return WithShape([](WaveShape& s) { s.samples.clear(); }); }},
    {"over the size cap", [] {
       // The samples alone fill the cap; the headers take the image past it.
       WaveShape shape;
       shape.samples.assign(kMaxWaveBytes, 0x80);
       return MakeWave(shape);
     }},
};
// clang-format on

TEST(Wave, RefusesDamagedImages) {
  for (const Damage& d : kDamaged) {
    // 77 is a mark in the bytes field: if it survives, the refused image did not write there.
    SoundData untouched{nullptr, 77, 0, 0, 0};
    EXPECT_FALSE(ParseWave(d.image(), &untouched)) << d.what;
    EXPECT_EQ(untouched.bytes, 77u) << d.what;
  }
}

// Every prefix and many random corruptions of a good image, each in an
// allocation of its own size, so the sanitizer sees any read past the end.
TEST(Wave, NeverReadsOutsideTheImage) {
  WaveShape shape;
  shape.leadingChunk = Chunk("LIST", {'x'});
  const auto good = MakeWave(shape);
  const auto check = [](const std::vector<uint8_t>& image) {
    // A vector may own more memory than its size, which could hide a short overrun; this block is
    // exactly as long as the image, even at length zero.
    const auto copy = std::make_unique<uint8_t[]>(image.size());
    std::copy(image.begin(), image.end(), copy.get());
    SoundData sound{};
    // Some changed images are still valid, so being accepted is no failure here, but the samples
    // must then lie wholly inside the copy.
    if (ParseWave({copy.get(), image.size()}, &sound)) {
      ASSERT_GE(sound.samples, copy.get());
      ASSERT_LE(sound.samples + sound.bytes, copy.get() + image.size());
    }
  };
  for (size_t length = 0; length <= good.size(); ++length) {
    check({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
  }
  // A fixed seed gives the same images on each run, so a failure can be repeated.
  std::mt19937 random(2024);
  for (int round = 0; round < 5000; ++round) {
    auto image = good;
    // One to four writes. Two may hit the same byte, or write the value already there, so an image
    // can come out unchanged.
    for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
      image[random() % image.size()] = static_cast<uint8_t>(random());
    }
    check(image);
  }
}

}  // namespace
