// The intro demonstration and the splash it leaves.
#include "view/intro.h"
#include "view_fixture.h"
#include "view_window.h"

namespace {

struct IntroCase {
  const char* name;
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
  EXPECT_EQ(IntroRunning, 0);
  EXPECT_EQ(SplashShowing, 1);
  EXPECT_EQ(game.style, GameStyle::Standard);
  for (const Cell& cell : board.cells) ASSERT_EQ(cell.occupied, 0);
  EXPECT_EQ(ScreenAt(2, 60), SheetPixel(kCustomSheet, 0, 0)) << SaveScreen("intro_splash");
  EXPECT_EQ(ScreenAt(2 + 171, 60 + 55), SheetPixel(kCustomSheet, 171, 55));
}

INSTANTIATE_TEST_SUITE_P(Intros, IntroTest, ::testing::ValuesIn(kIntros),
                         [](const auto& param) { return TestName(param.param.name); });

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
