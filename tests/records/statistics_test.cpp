// The Statistics dialog: a style's figures, the spinner, and Reset.
#include <cstring>

#include "records/state_file.h"
#include "resources/resource_ids.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

using namespace StatisticsControl;

// One average to show: the total divided by the games, with decimals going into
// settings.averageDecimals. With decimals on, the figure is rounded to two places: 100 / 7 =
// 14.2857 shows as 14.29, while the whole form cuts it to 14. Zero games must show zero rather
// than divide by it.
struct AverageCase : NamedCase {
  int32_t games, totalScore, decimals;
  const char16_t* shown;
};

// clang-format off
constexpr AverageCase kAverages[] = {
    {"Whole", 3, 250, 0, u"83"},        {"TwoDecimals", 3, 250, 1, u"83.33"},
    {"SevenGames", 7, 100, 0, u"14"},   {"SevenGamesTwoDecimals", 7, 100, 1, u"14.29"},
    {"NoGames", 0, 0, 0, u"0"},         {"NoGamesTwoDecimals", 0, 0, 1, u"0.00"},
    // 3.67 and 100.67: the whole-number average drops the fraction, it does not round.
    {"WholeDropsTheFraction", 3, 11, 0, u"3"}, {"WholeDropsTheFractionOf302", 3, 302, 0, u"100"},
};
// clang-format on

class StatisticsAverage : public ProgramTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(StatisticsAverage, OpensOnTheNextStyleWithItsFigures) {
  const AverageCase c = GetParam();
  UseDefaults();
  settings.nextStyle = GameStyle::Shifter;
  settings.averageDecimals = c.decimals;
  // The values are games, high score, total score and biggest burst, followed by one that this
  // test does not read. They go into entry 2, Shifter, so the dialog must open on the next style
  // to show them.
  stats.styles[2] = {c.games, 120, c.totalScore, 30, 9, {}};
  StoreState();
  StartAt(2300);
  Pick(kStatisticsItem);
  Then([&] {
    EXPECT_EQ(WindowText(GetActiveWindow()), u"Vededuda");
    EXPECT_EQ(Selected(StyleList), 2);
    // Narrow turns the dialog's UTF-16 text into the type that std::to_string returns, so that the
    // two can be compared.
    EXPECT_EQ(Narrow(FieldText(Games)), std::to_string(c.games));
    EXPECT_EQ(Narrow(FieldText(Average)), Narrow(c.shown));
    EXPECT_EQ(FieldText(High), u"120");
    EXPECT_EQ(FieldText(BigBurst), u"30");
    ScreenOnFailure("statistics");
  });
  Key(VK_ESCAPE);
  Then([&] { EXPECT_EQ(GetActiveWindow(), MainWindow); });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsAverage, ::testing::ValuesIn(kAverages),
                         CaseName<AverageCase>);

using Statistics = ProgramTest;

TEST_F(Statistics, TheFiguresFollowEverySpinnerStepAndWrapBothWays) {
  UseDefaults();
  settings.nextStyle = GameStyle::MegaShift;
  // Each style gets a different count, 10 to 13, so the Games field alone tells whose figures are
  // showing.
  for (int s = 0; s < 4; ++s) stats.styles[s].games = 10 + s;
  StoreState();
  StartAt(2300);
  Pick(kStatisticsItem);
  Then([&] { EXPECT_EQ(FieldText(Games), u"13"); });
  TapControl(StyleArrows, Where::Right);
  Then([&] {
    EXPECT_EQ(Selected(StyleList), 0) << "MegaShift wraps to Standard";
    EXPECT_EQ(FieldText(Games), u"10");
  });
  // Two steps back from Standard go from 0 over the wrap to 3 and on to 2, Shifter, whose count is
  // 12.
  TapControl(StyleArrows, Where::Left);
  TapControl(StyleArrows, Where::Left);
  Then([&] {
    EXPECT_EQ(Selected(StyleList), 2);
    EXPECT_EQ(FieldText(Games), u"12");
  });
  Tap(kDoneButton);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(settings.nextStyle, GameStyle::MegaShift) << "choosing here is only looking";
  });
  Run();
}

TEST_F(Statistics, AnOutOfRangeStyleOpensAsStandard) {
  UseDefaults();
  // Styles run from 0 to 3, so 7 has no figures to show. The dialog falls back to Standard and
  // puts that into the setting while it is still open.
  settings.nextStyle = static_cast<GameStyle>(7);
  StoreState();
  StartAt(2300);
  Pick(kStatisticsItem);
  Then([&] {
    EXPECT_EQ(Selected(StyleList), 0);
    EXPECT_EQ(settings.nextStyle, GameStyle::Standard);
  });
  Key(VK_ESCAPE);
  Run();
}

struct ResetCase : NamedCase {
  bool yes;
};

class StatisticsReset : public ProgramTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(StatisticsReset, AsksFirstAndZeroesEveryStyleOnYes) {
  const bool yes = GetParam().yes;
  UseDefaults();
  // Each style starts with figures other than zero, so a reset that missed one would show. The
  // games run from 5 for Standard to 8 for MegaShift.
  for (int s = 0; s < 4; ++s) stats.styles[s] = {5 + s, 100, 300, 20, 7, {}};
  StoreState();
  // Taken before the program starts, as the baseline for answering No.
  std::vector<uint8_t> stored = StateBytes();
  StartAt(2300);
  Pick(kStatisticsItem);
  Tap(kSecondBarButton);
  Then([&] {
    EXPECT_EQ(WindowText(GetActiveWindow()), u"Reset Statistics?");
    ScreenOnFailure("question");
  });
  TapControl(yes ? IDYES : IDNO);
  Then([&] {
    const std::vector<uint8_t> file = StateBytes();
    if (yes) {
      EXPECT_EQ(GetActiveWindow(), MainWindow) << "Yes closes the dialog";
      const StatsTable zero{};
      // Comparing the whole table also covers the figures that the dialog does not show.
      EXPECT_EQ(std::memcmp(&stats, &zero, sizeof stats), 0);
      // The size is asserted first so that the next comparison cannot read past the end of a short
      // file.
      ASSERT_EQ(file.size(), kStateFileSize);
      EXPECT_EQ(std::memcmp(file.data() + kStatsOffset, &zero, sizeof zero), 0) << "saved at once";
    } else {
      EXPECT_EQ(FieldText(Games), u"5") << "the dialog stays open unchanged";
      EXPECT_EQ(stats.styles[3].games, 8);
      EXPECT_EQ(file, stored);
    }
  });
  // Yes has closed the dialog, so it is opened again to show the zeros on another style as well.
  // In both cases a dialog is then open for the final Escape.
  if (yes) {
    Pick(kStatisticsItem);
    TapControl(StyleArrows, Where::Right);
    Then([&] {
      EXPECT_EQ(FieldText(Games), u"0");
      EXPECT_EQ(FieldText(High), u"0");
    });
  }
  Key(VK_ESCAPE);
  Run();
}

INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsReset,
                         ::testing::Values(ResetCase{"No", false}, ResetCase{"Yes", true}),
                         CaseName<ResetCase>);

}  // namespace
