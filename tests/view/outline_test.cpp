// The outline of a marked group, drawn whole by PaintBoard and cell by cell
// by OutlineCell.
#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "tests/support/table_cases.h"
#include "view/board_paint.h"
#include "view/outline.h"
#include "view_fixture.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet BlackPixels(const Canvas& canvas) {
  PixelSet out;
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (canvas.Black(x, y)) out.insert({x, y});
    }
  }
  return out;
}

bool InGroupPixel(int x, int y) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      if (cell.selected && x >= cell.x && x < cell.x + kCellSize && y >= cell.y &&
          y < cell.y + kCellSize) {
        return true;
      }
    }
  }
  return false;
}

// The outline as a picture: a pixel of the group is on it exactly when one
// of its eight neighbours lies outside the group or off the board.
PixelSet ExpectedOutline() {
  PixelSet out;
  for (int y = 0; y < 268; ++y) {
    for (int x = 0; x < 240; ++x) {
      if (!InGroupPixel(x, y)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) edge = edge || !InGroupPixel(x + dx, y + dy);
      }
      if (edge) out.insert({x, y});
    }
  }
  return out;
}

struct OutlineCase : NamedCase {
  std::initializer_list<const char*> rows;
};

const OutlineCase kCases[] = {
    {"pair side by side", {"....", ".AA.", "...."}},
    {"L of three", {"....", ".A..", ".AA.", "...."}},
    {"square of four", {"....", ".AA.", ".AA.", "...."}},
    {"left and top edges", {"AA.", "A..", "..."}},
    {"right and bottom edges", {"...", "..D", ".DD"}},
    {"ring around a hole", {"CCC", "C1C", "CCC"}},
    {"staircase", {"B...", "BB..", ".BB.", "..BB"}},
};

class OutlineTest : public ViewTest, public ::testing::WithParamInterface<OutlineCase> {};

}  // namespace

TEST_P(OutlineTest, PaintBoardOutlinesTheGroupAlongItsEdgePixels) {
  LoadBoard(GetParam().rows);
  Canvas canvas;
  OutlineSelection(canvas.dc);
  const PixelSet black = BlackPixels(canvas);
  EXPECT_EQ(black, ExpectedOutline());
}

TEST_P(OutlineTest, OutlineCellForEachCellDrawsTheSamePixels) {
  LoadBoard(GetParam().rows);
  Canvas whole, byCell;
  OutlineSelection(whole.dc);
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (CellAt(c, r).selected) OutlineCell(byCell.dc, c, r);
    }
  }
  EXPECT_EQ(BlackPixels(byCell), BlackPixels(whole));
}

INSTANTIATE_TEST_SUITE_P(Groups, OutlineTest, ::testing::ValuesIn(kCases), CaseName<OutlineCase>);

// Where the side lines of two cells stop one pixel short of each other,
// the cell between them closes the gap with one pixel.
TEST_F(ViewTest, InnerCornerOfAnLIsClosedByOnePixel) {
  LoadBoard({"....", ".A..", ".AA.", "...."});
  Canvas canvas;
  OutlineSelection(canvas.dc);
  const Cell& corner = CellAt(1, 2);
  EXPECT_TRUE(canvas.Black(corner.x + kCellSize - 1, corner.y));
  EXPECT_FALSE(canvas.Black(corner.x + kCellSize - 2, corner.y + 1));
}

TEST_F(ViewTest, PaintingWithoutASelectionDrawsNoLineOnTheBoard) {
  LoadBoard({"0011", "2233"});
  Canvas canvas;
  sharedWords.IntroRunning = 1;  // header pieces that need a window are left out
  PaintBoard(nullptr, canvas.dc);
  const PixelSet black = BlackPixels(canvas);
  for (auto [x, y] : black) EXPECT_EQ(y, 16) << "black pixel off the header rule at " << x;
}
