// The layer's texts built in place: parts joined, numbers written, and a
// text that grows too long reading as empty for good.
#include "platform/host_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(HostText, JoinsPartsAndNumbers) {
  HostText text = JoinedText("/run/user/", "x", std::string_view("/lock"));
  EXPECT_EQ(TextView(text), "/run/user/x/lock");
  EXPECT_TRUE(AppendText(text, "-"));
  EXPECT_TRUE(AppendNumber(text, 0));
  EXPECT_TRUE(AppendNumber(text, 1000));
  EXPECT_TRUE(AppendNumber(text, 18446744073709551615ull));
  EXPECT_EQ(TextView(text), "/run/user/x/lock-0100018446744073709551615");
  EXPECT_EQ(std::string(TextCStr(text)), TextView(text));
}

TEST(HostText, FillsToTheLastByteAndNoFurther) {
  HostText text;
  const std::string most(kHostTextBytes - 1, 'a');  // leaves room for the NUL
  EXPECT_TRUE(AppendText(text, most));
  EXPECT_EQ(text.length, kHostTextBytes - 1);
  EXPECT_FALSE(AppendText(text, "b"));
  EXPECT_TRUE(TextEmpty(text));
  EXPECT_STREQ(TextCStr(text), "");
  EXPECT_FALSE(AppendText(text, "short")) << "too long stays too long";
  EXPECT_TRUE(TextEmpty(text));
}
