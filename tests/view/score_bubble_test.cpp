// The round label with the group's value and the pixels it covers.
#include "view/score_bubble.h"
#include "view/board_paint.h"
#include "view/text.h"
#include "view_fixture.h"
#include "view_window.h"

TEST(ViewScoreBubble, DiameterGrowsWithTheDigits) {
  struct Step {
    int32_t value;
    int diameter;
  };
  for (Step step : {Step{2, 25}, Step{90, 25}, Step{99, 25}, Step{100, 30}, Step{110, 30},
                    Step{992, 30}, Step{999, 30}, Step{1000, 35}, Step{1056, 35}, Step{-1, 35}}) {
    EXPECT_EQ(ScoreBubbleDiameter(step.value), step.diameter) << step.value;
  }
}

namespace {

constexpr COLORREF kBlueTint = RGB(191, 178, 230);  // the label of a blue group

// The square of the label, found on the screen by its rim: the black
// pixels that were not there before it was drawn.
RECT RimBox(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after) {
  RECT box{240, 268, -1, -1};
  for (int i = 0; i < static_cast<int>(after.size()); ++i) {
    if (after[i] == before[i] || after[i] != RGB(0, 0, 0)) continue;
    const LONG x = i % 240, y = i / 240;
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
           std::max(box.bottom, y + 1)};
  }
  return box;
}

// The middle of a label's square, inside its circle and around its text.
RECT Middle(const RECT& square) {
  const LONG quarter = (square.right - square.left) / 4;
  return {square.left + quarter, square.top + quarter, square.right - quarter,
          square.bottom - quarter};
}

// The pixels of `digits` written as the label writes its value, on the
// label's fill, in the middle of a square like the label's.
std::vector<COLORREF> ExpectedMiddle(const RECT& square, COLORREF fill, const char16_t* digits) {
  Canvas canvas;
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(canvas.dc, &square, brush);
  DeleteObject(brush);
  HFONT font = CreateTahoma(canvas.dc, 8, 0);
  HGDIOBJ previous = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  RECT box{square.left + 1, square.top, square.right, square.bottom};
  DrawTextW(canvas.dc, digits, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(canvas.dc, previous);
  DeleteObject(font);
  return canvas.Pixels(Middle(square));
}

}  // namespace

class ScoreBubbleTest : public WindowTest {
 protected:
  // A group at (column, row) of the given value; the board is painted.
  void PaintGroupAt(int x0, int y0, int32_t value) {
    LoadBoard({"AA1", "1A2", "234"}, x0, y0);
    selection.value = value;
    PaintBoard(MainWindow, WindowDC());
  }
};

TEST_F(ScoreBubbleTest, LabelSitsAboveAndLeftOfTheGroupWithItsSize) {
  struct Case {
    int32_t value;
    int diameter;
  };
  for (Case c : {Case{90, 25}, Case{110, 30}, Case{992, 30}, Case{1056, 35}}) {
    PaintGroupAt(60, 80, c.value);
    const auto before = ScreenPixels();
    DrawScoreBubble(MainWindow, WindowDC(), 1, 1, true);
    const RECT expected{60 - c.diameter, 80 - c.diameter, 60, 80};
    const RECT rim = RimBox(before, ScreenPixels());
    EXPECT_EQ(ScoreBubbleRect.left, expected.left) << c.value;
    EXPECT_EQ(ScoreBubbleRect.bottom, expected.bottom) << c.value;
    EXPECT_EQ(ScoreBubbleRect.right - ScoreBubbleRect.left, c.diameter) << c.value;
    EXPECT_EQ(rim.left, expected.left) << c.value << SaveScreen("label_place");
    EXPECT_EQ(rim.top, expected.top) << c.value;
    EXPECT_EQ(rim.right, expected.right) << c.value;
    EXPECT_EQ(rim.bottom, expected.bottom) << c.value;
    RestoreScoreBubbleArea(MainWindow, WindowDC());
  }
}

// The label stands at the group's first marked cell taken row by row from
// the top: in this L that is the top cell (1, 0), not (0, 1), the first
// taken column by column.
TEST_F(ScoreBubbleTest, LabelStandsAtTheFirstMarkedCellByRows) {
  LoadBoard({"1A", "AA"}, 60, 80);
  PaintBoard(MainWindow, WindowDC());
  DrawScoreBubble(MainWindow, WindowDC(), -1, -1, true);
  EXPECT_EQ(ScoreBubbleRect.left, 60 + 20 - 25);
  EXPECT_EQ(ScoreBubbleRect.top, 80 - 25);
  EXPECT_EQ(ScoreBubbleRect.right, 60 + 20);
  EXPECT_EQ(ScoreBubbleRect.bottom, 80);
}

// The label shows the group's value, n x (n - 1), not its count.
TEST_F(ScoreBubbleTest, LabelWritesTheGroupsValue) {
  struct Case {
    int32_t count, value;
    const char16_t* digits;
  };
  for (Case c : {Case{3, 6, u"6"}, Case{4, 12, u"12"}}) {
    PaintGroupAt(60, 80, c.value);
    selection.count = c.count;
    DrawScoreBubble(MainWindow, WindowDC(), 0, 0, true);
    const RECT square = ScoreBubbleRect;
    EXPECT_EQ(ScreenBox(Middle(square)), ExpectedMiddle(square, kBlueTint, c.digits))
        << c.value << SaveScreen("label_value");
    RestoreScoreBubbleArea(MainWindow, WindowDC());
  }
}

TEST_F(ScoreBubbleTest, LabelNeverStartsLeftOfTwoNorAboveEighteen) {
  PaintGroupAt(10, 30, 6);
  DrawScoreBubble(MainWindow, WindowDC(), -1, -1, true);
  EXPECT_EQ(ScoreBubbleRect.left, 2);
  EXPECT_EQ(ScoreBubbleRect.top, 18);
  EXPECT_EQ(ScoreBubbleRect.right, 27);
  EXPECT_EQ(ScoreBubbleRect.bottom, 43);
}

TEST_F(ScoreBubbleTest, RestoreGivesBackTheSavedPixelsOutlineIncluded) {
  PaintGroupAt(22, 38, 6);  // the label overlaps the group's outlined corner
  const auto before = ScreenPixels();
  DrawScoreBubble(MainWindow, WindowDC(), 0, 0, true);
  ASSERT_NE(ScreenPixels(), before);
  RestoreScoreBubbleArea(MainWindow, WindowDC());
  EXPECT_EQ(ScreenPixels(), before) << SaveScreen("label_restored");
}

TEST_F(ScoreBubbleTest, TintFollowsTheGroupsColourAndIsWhiteWithoutColour) {
  struct Case {
    int colorDepth;
    COLORREF fill;
  };
  for (Case c : {Case{24, kBlueTint}, Case{4, RGB(255, 255, 255)}}) {
    ColorDepth = c.colorDepth;
    PaintGroupAt(60, 80, 6);
    DrawScoreBubble(MainWindow, WindowDC(), 0, 0, true);
    // Inside the circle, away from the digit in its middle.
    EXPECT_EQ(ScreenAt(60 - 25 + 4, 80 - 25 + 12), c.fill)
        << c.colorDepth << SaveScreen("label_tint");
    EXPECT_EQ(ScreenAt(60 - 25 + 12, 80 - 25), RGB(0, 0, 0)) << "rim at the top";
    RestoreScoreBubbleArea(MainWindow, WindowDC());
  }
}

// Each colour's light shade, from the colour of the cell the label is for:
// the bubble's hue two thirds of the way to white.
TEST_F(ScoreBubbleTest, EachColourHasItsOwnTint) {
  constexpr COLORREF kTint[] = {kBlueTint, RGB(235, 200, 255), RGB(170, 209, 170),
                                RGB(255, 192, 206), RGB(254, 239, 183)};
  const char* const kGroups[] = {"AA", "BB", "CC", "DD", "EE"};
  for (int color = 0; color < 5; ++color) {
    LoadBoard({kGroups[color]}, 60, 80);
    PaintBoard(MainWindow, WindowDC());
    DrawScoreBubble(MainWindow, WindowDC(), 0, 0, true);
    EXPECT_EQ(ScreenAt(60 - 25 + 4, 80 - 25 + 12), kTint[color]) << "colour " << color;
    RestoreScoreBubbleArea(MainWindow, WindowDC());
  }
}

TEST_F(ScoreBubbleTest, NothingSelectedDrawsNothingAndKeepsTheRect) {
  LoadBoard({"01", "23"}, 60, 80);
  PaintBoard(MainWindow, WindowDC());
  ScoreBubbleRect = {5, 6, 7, 8};
  const auto before = ScreenPixels();
  DrawScoreBubble(MainWindow, WindowDC(), -1, -1, false);
  EXPECT_EQ(ScreenPixels(), before);
  EXPECT_EQ(ScoreBubbleRect.left, 5);
  EXPECT_EQ(ScoreBubbleRect.bottom, 8);
  ScoreBubbleRect = {};
}
