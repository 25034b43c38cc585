// The program's resource table: every bitmap and sound once, under its
// upper-case name and its type.
#include <gtest/gtest.h>

#include <string>

#include "platform/shell_ui.h"
#include "tests/support/embedded_files.h"

namespace {

// Looks up entries in the table from ProgramResources and checks their number, type and contents.
// The tests scan the whole span without stopping at the first match, so a duplicate shows up as a
// count of 2. Entries not listed in kRows, such as dialogs, are allowed.
TEST(Table, HoldsEachBitmapAndSoundOnceWithItsType) {
  struct Row {
    const char* name;
    bool bitmap;
  };
  constexpr Row kRows[] = {
      {"BUBBLESET_COLOR", true}, {"BUBBLESET_GRAY", true}, {"BUBBLEPULSESET_COLOR", true},
      {"SPLASH", true},          {"BMP_ABOUT", true},      {"BMP_OPTIONS", true},
      {"BMP_STATS", true},       {"BMP_GAME_OVER", true},  {"BMP_HIGH_SCORE", true},
      {"WAV_POP", false},        {"WAV_WOOPOP", false},    {"WAV_END", false},
      {"WAV_HIGHSCORE", false},  {"WAV_UNDO", false},
  };
  for (const Row& row : kRows) {
    int found = 0;
    for (const ResourceEntry& e : ProgramResources()) {
      if (!SameName(e.name, row.name)) continue;
      ++found;
      EXPECT_TRUE(row.bitmap ? e.type == RT_BITMAP : SameName(e.type, "WAVE")) << row.name;
      EXPECT_NE(e.data, nullptr);
      EXPECT_GT(e.size, 44u);
    }
    EXPECT_EQ(found, 1) << row.name;
  }
}

TEST(Table, IsTheSameSpanOnEveryCall) {
  // Comparing the data pointers demands the same storage on both calls, not merely equal contents.
  EXPECT_EQ(ProgramResources().data(), ProgramResources().data());
  EXPECT_EQ(ProgramResources().size(), ProgramResources().size());
}

// The version is the project's, the one the package and its metainfo carry.
TEST(Table, AboutNamesTheProjectsVersion) {
  const std::u16string expected = u"Vededuda " VEDEDUDA_VERSION;
  const DialogTemplate* about = nullptr;
  for (const ResourceEntry& e : ProgramResources()) {
    // The name 1020 is an integer id carried in the pointer, so it is compared by value and not as
    // text. The cast below relies on the RT_DIALOG check.
    if (e.type == RT_DIALOG && e.name == MAKEINTRESOURCEW(1020))
      about = static_cast<const DialogTemplate*>(e.data);
  }
  ASSERT_NE(about, nullptr);
  int found = 0;
  // Controls without text are skipped; the others are compared by content, since expected is a
  // string object.
  for (const DialogControl& c : about->controls) found += c.text && c.text == expected;
  EXPECT_EQ(found, 1);
}

}  // namespace
