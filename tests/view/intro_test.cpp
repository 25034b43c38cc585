// The intro demonstration and the splash it leaves.
#include <iterator>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/table_cases.h"
#include "view/header.h"
#include "view/intro.h"
#include "view_fixture.h"
#include "view_window.h"

namespace {

struct IntroCase : NamedCase {
  int burstAnimation;
  int colorDepth;
  int32_t storedSet;
  DWORD pausesMs;
  int32_t bubbleSetAfter;
};

const IntroCase kIntros[] = {
    {"colour display with the animation", 1, 24, 1, 2250, 0},
    {"animation off", 0, 24, 0, 1650, 0},
    {"display without colour", 1, 4, 0, 2250, 1},
};

class IntroTest : public WindowTest, public ::testing::WithParamInterface<IntroCase> {};

}  // namespace

TEST_P(IntroTest, PlaysThreeBurstsAndLeavesTheSplashOnAnEmptyBoard) {
  const IntroCase& intro = GetParam();
  settings.burstAnimation = intro.burstAnimation;
  settings.bubbleSet = intro.storedSet;
  settings.nextStyle = GameStyle::Shifter;
  ColorDepth = intro.colorDepth;
  ReleaseBubbleSets();
  const DWORD start = GetTickCount();

  PlayIntro();

  EXPECT_EQ(GetTickCount() - start, intro.pausesMs);
  const std::vector<SoundCue> pops = {SoundCue::Pop, SoundCue::Pop, SoundCue::LongPop};
  EXPECT_EQ(playedCues, pops);
  EXPECT_EQ(settings.bubbleSet, intro.bubbleSetAfter);
  EXPECT_EQ(sharedWords.IntroRunning, 0);
  EXPECT_EQ(sharedWords.SplashShowing, 1);
  EXPECT_EQ(game.style, GameStyle::Standard);
  for (const Cell& cell : board.cells) ASSERT_EQ(cell.occupied, 0);
  EXPECT_EQ(ScreenAt(2, 60), SheetPixel(kCustomSheet, 0, 0)) << SaveScreen("intro_splash");
  EXPECT_EQ(ScreenAt(2 + 171, 60 + 55), SheetPixel(kCustomSheet, 171, 55));
}

INSTANTIATE_TEST_SUITE_P(Intros, IntroTest, ::testing::ValuesIn(kIntros), CaseName<IntroCase>);

TEST_F(WindowTest, TheSplashCopyPaintsOnlyThePictureItself) {
  const RECT all{0, 0, 240, 268};
  FillRect(WindowDC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawSplash(WindowDC());
  EXPECT_EQ(ScreenAt(2 + 171, 60), SheetPixel(kCustomSheet, 171, 0));
  EXPECT_EQ(ScreenAt(2 + 172, 60), RGB(0, 0, 0));
  EXPECT_EQ(ScreenAt(2, 60 + 56), RGB(0, 0, 0));
  UseTestResources(false);
  FillRect(WindowDC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawSplash(WindowDC());
  EXPECT_EQ(ScreenAt(2, 60), RGB(0, 0, 0)) << "no picture, nothing drawn";
}

namespace {

// What the screen shows at one moment of the demonstration, looked at from
// a checkpoint inside one of its pauses.
struct Moment {
  DWORD at;      // milliseconds after the start
  int marked;    // colour of the marked group, -1 when nothing is marked
  int frameRow;  // sheet row of the burst frame on the group, 0 while plain
  int bubbles;   // bubbles left on the board
};

// The pauses, with the animation on: 400 first look, 250 marked, 200 burst
// frame, 250 after the collapse, three times over.
// clang-format off
const Moment kMoments[] = {
    {200, -1, 0, 23},   {500, 4, 0, 23},    {750, 4, 20, 23},   {1000, -1, 0, 17},
    {1200, 0, 0, 17},   {1450, 0, 20, 17},  {1700, -1, 0, 12},  {1900, 3, 0, 12},
    {2150, 3, 40, 12},
};
// clang-format on

class IntroMomentTest : public WindowTest {
 protected:
  // Every cell in play as the moment says; a failure names the cell.
  void Check(const Moment& moment) {
    EXPECT_EQ(sharedWords.IntroRunning, 1) << moment.at;
    int bubbles = 0;
    bool outlineSeen = false;
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        const Cell& cell = CellAt(c, r);
        const COLORREF centre = ScreenAt(cell.x + 10, cell.y + 10);
        const bool marked = cell.selected != 0;
        ASSERT_EQ(marked, cell.occupied && cell.color == moment.marked)
            << moment.at << ": " << c << "," << r;
        if (!cell.occupied) {
          EXPECT_EQ(centre, RGB(255, 255, 255)) << moment.at << ": " << c << "," << r;
          continue;
        }
        ++bubbles;
        const int row = marked ? moment.frameRow : 0;
        EXPECT_EQ(centre, SheetPixel(kColorSheet, cell.color * 20 + 10, row + 10))
            << moment.at << ": " << c << "," << r << SaveScreen("intro_moment");
        // The first marked cell of the column scan is the top of its column
        // in the group, so the outline runs along its top edge.
        if (marked && !outlineSeen && moment.frameRow == 0) {
          EXPECT_TRUE(ScreenAt(cell.x + 10, cell.y) == RGB(0, 0, 0)) << moment.at << ": outline";
        }
        outlineSeen = outlineSeen || marked;
      }
    }
    EXPECT_EQ(bubbles, moment.bubbles) << moment.at;
    EXPECT_EQ(outlineSeen, moment.marked >= 0) << moment.at;
  }
};

}  // namespace

TEST_F(IntroMomentTest, EachStepIsOnTheScreenForItsPause) {
  settings.nextStyle = GameStyle::Shifter;
  const DWORD start = HeadlessNow();
  std::vector<ScriptStep> steps;
  int checked = 0;
  for (const Moment& moment : kMoments) {
    steps.push_back(
        {start + moment.at, ScriptStep::What::Checkpoint, 0, 0, 0, [this, &moment, &checked] {
           Check(moment);
           ++checked;
         }});
  }
  HeadlessScript(steps);

  PlayIntro();

  EXPECT_EQ(checked, static_cast<int>(std::size(kMoments)));
  // The header shows the next game's style, not the Standard the demonstration plays.
  Canvas expected;
  status.gameInProgress = 0;
  DrawStyleName(MainWindow, expected.dc);
  EXPECT_EQ(expected.Pixels({112, 0, 240, 15}), ScreenBox({112, 0, 240, 15}))
      << SaveScreen("intro_header");
}
