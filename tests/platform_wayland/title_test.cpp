// The program's title as the frame and the compositor get it: the
// identity's until the program names one, kept whole up to what a window
// text can hold, and cut between two characters beyond that.
#include <gtest/gtest.h>

#include <string>

#include "platform/identity.h"
#include "platform/utf16.h"
#include "platform/wayland/wayland_internal.h"
#include "tests/support/table_cases.h"

namespace {

struct PrefixCase : NamedCase {
  std::string text;
  size_t most;
  size_t length;
};

class Utf8Prefix_ : public testing::TestWithParam<PrefixCase> {};

TEST_P(Utf8Prefix_, EndsBetweenCharacters) {
  EXPECT_EQ(Utf8Prefix(GetParam().text, GetParam().most), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Cuts, Utf8Prefix_,
                         testing::Values(PrefixCase{{"Fits"}, "abc", 3, 3},
                                         PrefixCase{{"Ascii"}, "abcdef", 4, 4},
                                         PrefixCase{{"InsideTwoBytes"}, "a\xC3\xA9z", 2, 1},
                                         PrefixCase{{"AfterTwoBytes"}, "a\xC3\xA9z", 3, 3},
                                         PrefixCase{{"InsideFourBytes"}, "\xF0\x9F\x99\x82!", 3, 0},
                                         PrefixCase{{"Nothing"}, "abc", 0, 0}),
                         CaseName<PrefixCase>);

TEST(WaylandTitle, TheIdentitysUntilNamedThenTheProgramsCutAtACharacter) {
  wls = WaylandState{};
  EXPECT_STREQ(WaylandFrameTitleText(), CurrentIdentity().title);
  WaylandSetTitle("");
  EXPECT_STREQ(WaylandFrameTitleText(), "") << "an empty title is the program's own too";

  std::string long_;
  for (int i = 0; i < 300; ++i) long_ += "\xC3\xA9";  // 600 bytes of two-byte characters
  WaylandSetTitle(long_.c_str());
  const std::string kept = WaylandFrameTitleText();
  EXPECT_EQ(kept.size(), 510u) << "the most that fits, less the half character";
  EXPECT_EQ(kept, long_.substr(0, 510));

  WaylandSetTitle("Vededuda - Statistics");
  EXPECT_STREQ(WaylandFrameTitleText(), "Vededuda - Statistics");
  wls = WaylandState{.title = wls.title};
  EXPECT_STREQ(WaylandFrameTitleText(), "Vededuda - Statistics") << "kept when the record is new";
  wls = WaylandState{};
}

}  // namespace
