// The built-in sounds: format, rate and length, and that they are quiet
// and begin and end in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/embedded_files.h"

namespace {

struct Expected {
  const char* name;
  uint32_t rate;
  uint32_t samples;
};

// clang-format off
constexpr Expected kSounds[] = {
    {"WAV_POP", 8000, 691},    {"WAV_WOOPOP", 8000, 3811},  {"WAV_END", 8000, 12628},
    {"WAV_HIGHSCORE", 11025, 21157}, {"WAV_UNDO", 8000, 4058},
};
// clang-format on

bool TagAt(std::span<const uint8_t> f, size_t at, const char* tag) {
  return at + 4 <= f.size() && std::memcmp(f.data() + at, tag, 4) == 0;
}

TEST(Sounds, EachIsRiffPcmMono8BitAtItsRateAndLength) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const std::span<const uint8_t> f = FindEmbedded(nullptr, e.name, "WAVE");
    ASSERT_GE(f.size(), 44u);
    EXPECT_TRUE(TagAt(f, 0, "RIFF"));
    EXPECT_EQ(Le(f, 4, 4), f.size() - 8);
    EXPECT_TRUE(TagAt(f, 8, "WAVE"));
    EXPECT_TRUE(TagAt(f, 12, "fmt "));
    EXPECT_EQ(Le(f, 16, 4), 16u);
    EXPECT_EQ(Le(f, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(f, 22, 2), 1u);  // mono
    EXPECT_EQ(Le(f, 24, 4), e.rate);
    EXPECT_EQ(Le(f, 28, 4), e.rate);  // bytes a second
    EXPECT_EQ(Le(f, 32, 2), 1u);      // block align
    EXPECT_EQ(Le(f, 34, 2), 8u);      // bits a sample
    EXPECT_TRUE(TagAt(f, 36, "data"));
    EXPECT_EQ(Le(f, 40, 4), e.samples);
    EXPECT_GE(f.size(), 44 + e.samples);
  }
}

TEST(Sounds, AreQuietAndStartAndEndInSilence) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const std::span<const uint8_t> f = FindEmbedded(nullptr, e.name, "WAVE");
    ASSERT_GE(f.size(), 44 + e.samples);
    const std::span<const uint8_t> s = f.subspan(44, e.samples);
    EXPECT_LE(std::abs(s.front() - 128), 1);
    EXPECT_LE(std::abs(s.back() - 128), 1);
    int peak = 0;
    for (uint8_t v : s) peak = std::max(peak, std::abs(v - 128));
    EXPECT_GE(peak, 20);  // audible
    EXPECT_LE(peak, 80);  // well below clipping
  }
}

}  // namespace
