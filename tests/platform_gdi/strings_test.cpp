// The device's string routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/system.h"

namespace {

// One format call and the text it must leave. The call is held as a function because the rows pass
// different numbers and types of variadic arguments.
struct FormatCase {
  std::u16string expected;
  std::function<int(WCHAR*)> format;
};

TEST(Strings, WsprintfFormats) {
  // clang-format off
  const FormatCase cases[] = {
      {u"Score: 0", [](WCHAR* o) { return wsprintfW(o, u"Score: %d", 0); }},
      {u"-17", [](WCHAR* o) { return wsprintfW(o, u"%d", -17); }},
      {u"2147483647", [](WCHAR* o) { return wsprintfW(o, u"%ld", 2147483647L); }},
      {u"-2147483648", [](WCHAR* o) { return wsprintfW(o, u"%ld", -2147483647L - 1); }},
      {u"4294967295", [](WCHAR* o) { return wsprintfW(o, u"%u", 4294967295u); }},
      {u"ff FF", [](WCHAR* o) { return wsprintfW(o, u"%x %X", 255, 255); }},
      {u"83.33", [](WCHAR* o) { return wsprintfW(o, u"%0.02lf", 250.0 / 3); }},
      {u"14.29", [](WCHAR* o) { return wsprintfW(o, u"%.2lf", 100.0 / 7); }},
      {u"0.00", [](WCHAR* o) { return wsprintfW(o, u"%0.02lf", 0.0); }},
      {u"0.00", [](WCHAR* o) { return wsprintfW(o, u"0%s", u".00"); }},
      {u"Hi Vededuda!", [](WCHAR* o) { return wsprintfW(o, u"Hi %s!", u"Vededuda"); }},
      {u"100%", [](WCHAR* o) { return wsprintfW(o, u"%d%%", 100); }},
      {u"   42|42   |00042|-0042", [](WCHAR* o) { return wsprintfW(o, u"%5d|%-5d|%05d|%05d", 42, 42, 42, -42); }},
      {u"Ved", [](WCHAR* o) { return wsprintfW(o, u"%.3s", u"Vededuda"); }},
      {u"(null)", [](WCHAR* o) { return wsprintfW(o, u"%s", static_cast<LPCWSTR>(nullptr)); }},
      {u"A", [](WCHAR* o) { return wsprintfW(o, u"%c", u'A'); }},
      {u"\u00e9t\u00e9 3", [](WCHAR* o) { return wsprintfW(o, u"%s %d", u"\u00e9t\u00e9", 3); }},
      {u"cut", [](WCHAR* o) { return wsprintfW(o, u"cut%"); }},
  };
  // clang-format on
  for (const FormatCase& c : cases) {
    // The longest row, the four padded numbers, takes 23 units and a zero.
    WCHAR out[64];
    const int length = c.format(out);
    EXPECT_EQ(std::u16string(out), c.expected);
    // The count returned leaves out the terminating zero: "Score: 0" gives 8.
    EXPECT_EQ(length, static_cast<int>(c.expected.size()));
  }
}

TEST(Strings, WsprintfStopsAtTheDevicesLimit) {
  std::u16string longText(3000, u'x');
  std::u16string out(2000, u'?');
  EXPECT_EQ(wsprintfW(out.data(), u"%s", longText.c_str()), 1023);
  // The 3000 characters are cut to 1023 at indexes 0 to 1022, with the zero at 1023. The filler at
  // 1024 must survive, which shows that nothing is written past the zero.
  EXPECT_EQ(out[1023], 0);
  EXPECT_EQ(out[1024], u'?');
  // Padding counts toward the limit just as copied text does: 1999 spaces and a digit also stop at
  // 1023.
  EXPECT_EQ(wsprintfW(out.data(), u"%2000d", 1), 1023);
}

TEST(Strings, LengthAndCopy) {
  WCHAR buffer[8] = {u'?', u'?', u'?', u'?', u'?', u'?', u'?', u'?'};
  EXPECT_EQ(wcscpy(buffer, u"Done"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"Done");
  // Four letters and the zero take indexes 0 to 4, so index 5 must keep its filler.
  EXPECT_EQ(buffer[5], u'?');
  EXPECT_EQ(wcslen(buffer), 4u);
  EXPECT_EQ(wcslen(u""), 0u);
}

}  // namespace
