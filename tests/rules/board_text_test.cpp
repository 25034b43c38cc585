/*
 * Checks that ParseBoard reads a text picture into colours, marks and selection, by printing the
 * colours and marks back as two separate pictures.
 */
#include "rules/board_text.h"

#include "tests/rules/rules_fixture.h"

namespace {

using BoardTextTest = RulesTest;

struct MarkCase {
  const char* picture;
  int32_t count;
  int32_t active;
};

// clang-format off
constexpr MarkCase kMarks[] = {
    {"AA\n12",  2, 1},
    {"0B\nBB",  3, 1},
    {"A1\n11",  1, 0},  // a lone mark is no group
    {"01\n23",  0, 0},
    {"E.\nE.",  2, 1},
};
// clang-format on

TEST_F(BoardTextTest, CapitalsAreMarkedBubblesOfTheirColourAndMakeTheSelection) {
  for (const MarkCase& c : kMarks) {
    // Stale values, so that each field has to be set by the parse.
    selection = {1, 9, 72};
    ASSERT_TRUE(ParseBoard(c.picture)) << c.picture;
    EXPECT_EQ(selection.count, c.count) << c.picture;
    EXPECT_EQ(selection.active, c.active) << c.picture;
    EXPECT_EQ(selection.value, c.count * (c.count - 1)) << c.picture;
    std::string marks;
    std::string colours;
    for (const char ch : std::string_view(c.picture)) {
      // Dots, digits and line ends sort below 'A', so only capitals count as marks; 'B' is a
      // marked '1'.
      marks += ch >= 'A' ? '#' : ch == '\n' ? '\n' : '.';
      colours += ch >= 'A' ? static_cast<char>('0' + ch - 'A') : ch;
    }
    EXPECT_EQ(MarksPicture(), marks + "\n") << c.picture;
    EXPECT_EQ(BoardPicture(), colours + "\n") << "the colours only";
  }
  // A letter past the fifth colour, a lower-case letter, and rows of unequal length.
  for (const char* refused : {"F0", "a0", "A\n00"}) EXPECT_FALSE(ParseBoard(refused)) << refused;
}

}  // namespace
