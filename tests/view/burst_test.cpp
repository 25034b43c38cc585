// The burst frame over the group, its pop and its pause.
#include "view/burst.h"
#include "tests/support/table_cases.h"
#include "view/board_paint.h"
#include "view_fixture.h"
#include "view_window.h"

namespace {

struct BurstCase : NamedCase {
  std::initializer_list<const char*> rows;
  int animation;
  int frameRow;  // sheet row of the frame, 0 when none is drawn
  SoundCue cue;
};

// Capitals mark a cell of that colour, digits leave it unmarked. The 2 in the first case touches
// the group yet must stay plain, so the frame has to follow the mark and not the colour.
const BurstCase kBursts[] = {
    {"six show the star", {"CCC", "CCC", "012"}, 1, 20, SoundCue::Pop},
    {"seven show the glow", {"CCC", "CCC", "C12"}, 1, 40, SoundCue::LongPop},
    {"animation off shows nothing", {"CCC", "CCC", "C12"}, 0, 0, SoundCue::LongPop},
};

class BurstTest : public WindowTest, public ::testing::WithParamInterface<BurstCase> {};

}  // namespace

TEST_P(BurstTest, FrameOnEveryMarkedCellThenCueAndPause) {
  const BurstCase& burst = GetParam();
  LoadBoard(burst.rows, 40, 40);
  settings.burstAnimation = burst.animation;
  PaintBoard(MainWindow, WindowDC());
  // Read after the board is painted, so that only time spent in AnimateBurst is measured.
  const DWORD start = GetTickCount();

  AnimateBurst(MainWindow, WindowDC(), 2);

  EXPECT_EQ(GetTickCount() - start, burst.animation ? 200u : 0u);
  // Comparing the whole list also catches a second cue; with the animation off the cue must still
  // play.
  EXPECT_EQ(playedCues, std::vector<SoundCue>{burst.cue});
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      const bool framed = cell.selected && burst.frameRow;
      // A framed cell in the star case reads sheet pixel (47, 29), column 2 being the group's
      // colour; an unmarked cell of colour 1 reads (27, 9).
      const COLORREF expected = framed ? SheetPixel(kColorSheet, 2 * 20 + 7, burst.frameRow + 9)
                                       : SheetPixel(kColorSheet, cell.color * 20 + 7, 9);
      EXPECT_EQ(ScreenAt(cell.x + 7, cell.y + 9), expected)
          << c << "," << r << SaveScreen("burst_frame");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest, ::testing::ValuesIn(kBursts), CaseName<BurstCase>);
