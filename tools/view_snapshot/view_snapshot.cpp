// Renders the board view headless and writes it as one PNG at scale 3: a
// board with a marked group and its label, the focus cell at each pulse
// size along the bottom row, and the header, for the colourful set at the
// left and the grayscale set at the right. The grayscale set does not pulse,
// so its five focus cells all show the still look, as a player sees them.
//
//   view_snapshot [output.png]
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "platform/windows.h"
#include "resources/program_resources.h"
#include "rules/bubble_set.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "rules/selection.h"
#include "tests/support/view_harness.h"
#include "view/board_paint.h"
#include "view/cell.h"
#include "view/main_window.h"
#include "view/score_bubble.h"
#include "view/surfaces.h"

namespace {

constexpr int kScale = 3;
constexpr int kGap = 4;  // white pixels between the two screens, before scaling

// Eleven columns by twelve rows, as on the device's screen.
// clang-format off
constexpr const char* kBoard[] = {
    "01234012340", "12340123401", "22341234012", "32222340123", "40123401234",
    "01234012340", "12340123401", "23401234012", "34012340123", "40123401234",
    "01234012340", "34210433213",
};
// clang-format on

// Pulse sizes shown on the bottom row, one focus cell each.
constexpr int kPulseSizes[] = {18, 16, 14, 12, 10};

void LoadSnapshotBoard() {
  game.columns = 11;
  game.rows = 12;
  game.cellSize = kCellSize;
  game.style = GameStyle::Shifter;
  Score() = 1234;
  status.gameInProgress = 1;
  for (int r = 0; r < game.rows; ++r) {
    for (int c = 0; c < game.columns; ++c) {
      Cell& cell = CellAt(c, r);
      cell = {kBoard[r][c] - '0', 10 + c * kCellSize, 18 + r * kCellSize, 1, 0};
    }
  }
}

// One screen: the board, the group of green at the top left marked with
// its label, and the focus cell drawn at each pulse size.
std::vector<uint32_t> RenderScreen(int32_t bubbleSet) {
  settings.bubbleSet = bubbleSet;
  ReleaseBubbleSets();
  LoadBubbleSets();  // decides whether the focus pulses with this set
  LoadSnapshotBoard();
  ClearSelection();
  cursor = {0, 11};
  HDC dc = GetDC(MainWindow);
  const RECT all{0, 0, 240, 268};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A full repaint shows the focus cell still, as the paint handler has it.
  const int32_t pulseEnabled = settings.pulseEnabled;
  settings.pulseEnabled = 0;
  SelectGroup(1, 3);
  UpdateSelectionValue();
  PaintBoard(MainWindow, dc);
  DrawScoreBubble(MainWindow, dc, 1, 3, true);
  settings.pulseEnabled = pulseEnabled;
  for (int i = 0; i < static_cast<int>(std::size(kPulseSizes)); ++i) {
    cursor = {i * 2, 11};
    pulse.size = kPulseSizes[i];
    const bool fromPulseSheet =
        pulse.size != 18 && pulse.size != 12 && bubbleSet == BubbleSet::Colorful;
    HGDIOBJ previous = SelectObject(SpriteDC, fromPulseSheet ? PulseSheet : SpriteSheet);
    DrawCell(dc, cursor.column, cursor.row, CellAt(cursor.column, cursor.row).color);
    SelectObject(SpriteDC, previous);
  }
  ReleaseDC(MainWindow, dc);
  return WindowPixels();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string output = argc > 1 ? argv[1] : "view.png";
  SetModuleResources(ProgramResources());
  if (!OpenViewWindow()) {
    std::fprintf(stderr, "view_snapshot: no headless window\n");
    return 1;
  }
  ColorDepth = 24;
  const std::vector<uint32_t> screens[] = {RenderScreen(BubbleSet::Colorful),
                                           RenderScreen(BubbleSet::Grayscale)};
  CloseViewWindow();

  constexpr int kScreenW = 240, kScreenH = 268;
  const int width = (2 * kScreenW + kGap) * kScale;
  const int height = kScreenH * kScale;
  std::vector<uint32_t> image(static_cast<size_t>(width) * height, 0xFFFFFF);
  for (int s = 0; s < 2; ++s) {
    const int left = s * (kScreenW + kGap);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < kScreenW * kScale; ++x) {
        image[static_cast<size_t>(y) * width + left * kScale + x] =
            screens[s][static_cast<size_t>(y / kScale) * kScreenW + x / kScale];
      }
    }
  }
  if (!WritePngFile(output, width, height, width, image)) {
    std::fprintf(stderr, "view_snapshot: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("%s: %d x %d\n", output.c_str(), width, height);
  return 0;
}
