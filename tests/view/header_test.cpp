// The header strip: score, style name and the rule beneath.
#include "view/header.h"
#include "view/board_paint.h"
#include "view_fixture.h"
#include "view_window.h"

namespace {

constexpr RECT kLabelBox{0, 0, 56, 15};
constexpr RECT kScoreBox{56, 0, 95, 15};
constexpr RECT kStyleBox{112, 0, 240, 15};

class HeaderTest : public WindowTest {
 protected:
  // The right edge of the ink in a box, or box.left when there is none.
  int InkRight(RECT box) {
    int right = box.left;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (ScreenAt(x, y) != RGB(255, 255, 255)) right = std::max(right, x + 1);
      }
    }
    return right;
  }
  // The row below the lowest ink in a box, or box.top when there is none.
  int InkBottom(RECT box) {
    int bottom = box.top;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (ScreenAt(x, y) != RGB(255, 255, 255)) bottom = y + 1;
      }
    }
    return bottom;
  }
};

}  // namespace

TEST_F(HeaderTest, AShorterScoreLeavesNoTraceOfALongerOne) {
  Score() = 7;
  DrawScore(MainWindow, WindowDC());
  const auto alone = ScreenBox(kScoreBox);
  Score() = 8888888;
  DrawScore(MainWindow, WindowDC());
  ASSERT_NE(ScreenBox(kScoreBox), alone);
  Score() = 7;
  DrawScore(MainWindow, WindowDC());
  EXPECT_EQ(ScreenBox(kScoreBox), alone) << SaveScreen("header_score");
}

// The number's text origin is one pixel above the label's. Both fonts are
// 12-pixel faces of one ascent, so the digits stand on the row just above
// the label's baseline; neither "Score:" nor a digit reaches below its own.
TEST_F(HeaderTest, TheScoreStandsOnePixelAboveTheBaselineOfItsLabel) {
  for (int32_t score : {0, 42, 1234567}) {
    Score() = score;
    DrawScore(MainWindow, WindowDC());
    const int labelBottom = InkBottom(kLabelBox);
    ASSERT_GT(labelBottom, 8) << SaveScreen("header_baseline");
    EXPECT_EQ(InkBottom(kScoreBox), labelBottom - 1) << score << SaveScreen("header_baseline");
  }
}

TEST_F(HeaderTest, StyleNameIsRightAlignedTenPixelsFromTheEdge) {
  for (GameStyle style : {GameStyle::Shifter, GameStyle::Continuous}) {
    settings.nextStyle = style;
    DrawStyleName(MainWindow, WindowDC());
    const int right = InkRight(kStyleBox);
    EXPECT_LE(right, 240 - 10) << SaveScreen("header_style");
    EXPECT_GE(right, 240 - 10 - 2);
  }
}

TEST_F(HeaderTest, StyleNameIsTheGamesDuringAGameAndTheNextOtherwise) {
  settings.nextStyle = GameStyle::MegaShift;
  DrawStyleName(MainWindow, WindowDC());
  const auto megaShift = ScreenBox(kStyleBox);
  status.gameInProgress = 1;
  game.style = GameStyle::Standard;
  DrawStyleName(MainWindow, WindowDC());
  const auto standard = ScreenBox(kStyleBox);
  EXPECT_NE(standard, megaShift);
  status.gameInProgress = 0;
  settings.nextStyle = GameStyle::Standard;
  DrawStyleName(MainWindow, WindowDC());
  EXPECT_EQ(ScreenBox(kStyleBox), standard);
}

TEST_F(HeaderTest, RuleRunsUnderTheStripAndTheIntroLeavesTheTextsOut) {
  LoadBoard({"0"}, 100, 100);
  sharedWords.IntroRunning = 1;
  PaintBoard(MainWindow, WindowDC());
  for (int x = 0; x < 240; ++x) ASSERT_EQ(ScreenAt(x, 16), RGB(0, 0, 0)) << x;
  EXPECT_EQ(InkRight({0, 0, 240, 15}), 0) << SaveScreen("header_intro");
  sharedWords.IntroRunning = 0;
  PaintBoard(MainWindow, WindowDC());
  EXPECT_GT(InkRight({0, 0, 56, 15}), 10);
  EXPECT_GT(InkRight(kStyleBox), 112);
}
