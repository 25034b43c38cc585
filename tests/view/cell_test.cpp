// The looks of one cell: empty, plain, and the focus cell at each pulse size.
#include "view/cell.h"
#include "tests/support/table_cases.h"
#include "view/outline.h"
#include "view/surfaces.h"
#include "view_fixture.h"

namespace {

// Where the pixel at (dx, dy) of a cell of colour kind is copied from.
struct Look : NamedCase {
  int pulseEnabled;
  int pulseSize;
  TestSheet sheet;       // 0: the small bubble on white
  int sourceX, sourceY;  // the tile's origin for kind 0; kind moves it by kindStepX, kindStepY
  int kindStepX, kindStepY;
};

constexpr TestSheet kSmallLook = static_cast<TestSheet>(0);

const Look kLooks[] = {
    {"rest size from the sprite sheet", 1, 18, kColorSheet, 0, 0, 20, 0},
    {"16 from the pulse sheet", 1, 16, kPulseSheetId, 0, 0, 0, 20},
    {"14 from the pulse sheet", 1, 14, kPulseSheetId, 20, 0, 0, 20},
    {"10 from the pulse sheet", 1, 10, kPulseSheetId, 40, 0, 0, 20},
    {"12 as the small bubble", 1, 12, kSmallLook, 0, 60, 14, 0},
    {"pulse off as the small bubble", 0, 18, kSmallLook, 0, 60, 14, 0},
};

// The pixel a focus cell of colour kind shows at (dx, dy) in the given look.
COLORREF Expected(const Look& look, int kind, int dx, int dy) {
  if (look.sheet != kSmallLook) {
    return SheetPixel(look.sheet, look.sourceX + kind * look.kindStepX + dx,
                      look.sourceY + kind * look.kindStepY + dy);
  }
  const int tx = dx - 3, ty = dy - 3;
  if (tx < 0 || ty < 0 || tx >= 14 || ty >= 14) return RGB(255, 255, 255);
  return SheetPixel(kColorSheet, kind * 14 + tx, 60 + ty);
}

// Selects the sheet PulseTick would choose for the look.
void SelectSheetFor(const Look& look) {
  SelectObject(SpriteDC, look.sheet == kPulseSheetId ? PulseSheet : SpriteSheet);
}

class FocusLookTest : public ViewTest, public ::testing::WithParamInterface<Look> {};

}  // namespace

TEST_P(FocusLookTest, FocusCellShowsItsLookWholeWithoutASelection) {
  const Look& look = GetParam();
  LoadBoard({"0123", "4..."});
  settings.pulseEnabled = look.pulseEnabled;
  pulse.size = look.pulseSize;
  SelectSheetFor(look);
  Canvas canvas;
  for (int kind = 0; kind < kColorCount; ++kind) {
    const int column = kind % 4, row = kind / 4;
    cursor = {column, row};
    DrawCell(canvas.dc, column, row, kind);
    const Cell& cell = CellAt(column, row);
    for (int dy = 0; dy < kCellSize; ++dy) {
      for (int dx = 0; dx < kCellSize; ++dx) {
        ASSERT_EQ(canvas.At(cell.x + dx, cell.y + dy), Expected(look, kind, dx, dy))
            << "kind " << kind << " at " << dx << "," << dy;
      }
    }
  }
}

// The outline lies on the outer ring of the focus cell; every pulse step
// draws inside it.
TEST_P(FocusLookTest, FocusCellInAMarkedGroupKeepsTheOutline) {
  const Look& look = GetParam();
  LoadBoard({"AA", "A."});
  settings.pulseEnabled = look.pulseEnabled;
  pulse.size = look.pulseSize;
  cursor = {0, 0};
  Canvas canvas;
  SelectObject(SpriteDC, SpriteSheet);
  DrawCell(canvas.dc, 0, 0, 0);
  OutlineSelection(canvas.dc);
  const Cell& cell = CellAt(0, 0);
  const RECT ring{cell.x, cell.y, cell.x + kCellSize, cell.y + 1};
  const RECT left{cell.x, cell.y, cell.x + 1, cell.y + kCellSize};
  const auto ringBefore = canvas.Pixels(ring);
  const auto leftBefore = canvas.Pixels(left);
  SelectSheetFor(look);
  DrawCell(canvas.dc, 0, 0, 0);
  EXPECT_EQ(canvas.Pixels(ring), ringBefore);
  EXPECT_EQ(canvas.Pixels(left), leftBefore);
  EXPECT_TRUE(canvas.Black(cell.x, cell.y + 5));
  EXPECT_TRUE(canvas.Black(cell.x + kCellSize - 1, cell.y + kCellSize - 1)) << "inner corner pixel";
  EXPECT_EQ(canvas.At(cell.x + 5, cell.y + 5), Expected(look, 0, 5, 5));
}

INSTANTIATE_TEST_SUITE_P(Looks, FocusLookTest, ::testing::ValuesIn(kLooks), CaseName<Look>);

TEST_F(ViewTest, EmptyAndPlainCells) {
  LoadBoard({"3.", ".."});
  Canvas canvas(240, 268);
  const RECT all{0, 0, 240, 268};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(SpriteDC, SpriteSheet);
  DrawCell(canvas.dc, 0, 0, 3);
  const Cell& plain = CellAt(0, 0);
  EXPECT_EQ(canvas.At(plain.x, plain.y), SheetPixel(kColorSheet, 60, 0));
  EXPECT_EQ(canvas.At(plain.x + 19, plain.y + 19), SheetPixel(kColorSheet, 79, 19));
  // Empty under the cursor, with the pulse on or off, and the -1 an empty cell stores.
  for (int pulseEnabled : {0, 1}) {
    settings.pulseEnabled = pulseEnabled;
    for (int kind : {kEmptyKind, int{kNoColor}}) {
      cursor = {1, 1};
      DrawCell(canvas.dc, 1, 1, kind);
      const Cell& empty = CellAt(1, 1);
      for (COLORREF p : canvas.Pixels({empty.x, empty.y, empty.x + 20, empty.y + 20})) {
        ASSERT_EQ(p, RGB(255, 255, 255));
      }
      EXPECT_EQ(canvas.At(empty.x + 20, empty.y + 20), RGB(0, 0, 0)) << "drawn past the cell";
    }
  }
}

TEST_F(ViewTest, RedrawSelectionWipesTheOutlineAndNothingElse) {
  LoadBoard({"AA0", "1.."});
  Canvas canvas;
  OutlineSelection(canvas.dc);
  RedrawSelection(nullptr, canvas.dc);
  EXPECT_EQ(canvas.At(CellAt(0, 0).x, CellAt(0, 0).y), SheetPixel(kColorSheet, 0, 0));
  EXPECT_EQ(canvas.At(CellAt(1, 0).x + 19, CellAt(1, 0).y), SheetPixel(kColorSheet, 19, 0));
  EXPECT_EQ(canvas.At(CellAt(2, 0).x, CellAt(2, 0).y), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(CellAt(0, 1).x, CellAt(0, 1).y), RGB(255, 255, 255));
}
