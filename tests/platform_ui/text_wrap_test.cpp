// Line breaking, with every character 5 pixels wide so that the cases read
// as character counts: a width of 50 holds 10 characters.
#include "platform/ui/text_wrap.h"
#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>

namespace {

// The first parameter is the caller's context, which WrapText receives as nullptr here and this
// measure ignores.
int FiveEach(void*, std::u16string_view piece) { return static_cast<int>(piece.size()) * 5; }

std::vector<std::u16string> Wrap(std::u16string_view text, int width) {
  std::array<TextLine, 8> lines{};
  const size_t count = WrapText(text, width, FiveEach, nullptr, lines);
  std::vector<std::u16string> out;
  // WrapText returns the number of lines the text needs, which may exceed the 8 slots, so the loop
  // is bounded by both.
  for (size_t i = 0; i < count && i < lines.size(); ++i)
    out.emplace_back(text.substr(lines[i].start, lines[i].length));
  return out;
}

struct WrapCase {
  const char* name;
  std::u16string_view text;
  int width;
  std::vector<std::u16string> lines;
};

// A space is preferred to a slash even when more would fit: at width 50 "in /usr/" is 40 wide, yet
// the line ends after "in". "Do you really" would be 65, so it breaks after "Do you". A slash
// stays on the line it ends: "/usr/share/" is 55 and fits in 60. A width of 3 still takes one
// letter per line, so wrapping always moves forward.
TEST(TextWrap, BreaksAtSpacesInsideWordsOnlyWhenAWordIsTooWideThenAfterASlash) {
  // clang-format off
  const WrapCase cases[] = {
      {"fits", u"Reset", 50, {u"Reset"}},
      {"exact width", u"0123456789", 50, {u"0123456789"}},
      {"at the last space", u"Do you really want", 50, {u"Do you", u"really", u"want"}},
      {"a long word is cut", u"abcdefghijklmn", 50, {u"abcdefghij", u"klmn"}},
      {"a path after its last fitting /", u"/usr/share/vededuda/page.htm", 60, {u"/usr/share/", u"vededuda/", u"page.htm"}},
      {"a path's name wider than a line", u"/a/abcdefghijklmn", 50, {u"/a/", u"abcdefghij", u"klmn"}},
      {"not after the / that begins it", u"/abcdefghijklmn", 50, {u"/abcdefghi", u"jklmn"}},
      {"a space before a /", u"in /usr/share/doc", 50, {u"in", u"/usr/", u"share/doc"}},
      {"runs of spaces are not carried", u"ab    cd", 15, {u"ab", u"cd"}},
      {"line breaks end lines", u"one\ntwo", 100, {u"one", u"two"}},
      {"an empty line stays", u"one\n\ntwo", 100, {u"one", u"", u"two"}},
      {"narrower than a letter", u"ab", 3, {u"a", u"b"}},
      {"empty text", u"", 50, {}},
  };
  // clang-format on
  for (const WrapCase& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.name;
}

TEST(TextWrap, CountsEveryLineEvenBeyondTheSpaceGiven) {
  std::array<TextLine, 2> lines{};
  // Each letter fills a 5 pixel line, so four lines are counted though only two are stored. The
  // second starts at index 2, past "a" and the space.
  EXPECT_EQ(WrapText(u"a b c d", 5, FiveEach, nullptr, lines), 4u);
  EXPECT_EQ(lines[1].start, 2u);
}

}  // namespace
