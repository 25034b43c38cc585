/*
 * Lays out a page that shows one fixed board under every pairing of bubble sheet and vision.
 * BoardPicture sizes the page and writes the labels, then DrawBoard fills each board pixel by
 * pixel, passing every pixel through Simulate before storing it. Page size and board positions
 * come from the same constants, so a changed cell, gap or label size has to keep both in step.
 */
#include "tools/colour_vision/board_picture.h"

#include "tools/artgen/lettering.h"

namespace {

constexpr int kCell = 20;
constexpr int kGap = 16;
constexpr int kLabel = 20;  // the height of a label's line
constexpr int kSheetLabel = 150;

// A game in progress, as the screenshots show it; '.' an empty cell.
constexpr const char* kBoard[] = {
    "...43110034", "...44413334", ".1444444333", "02000444133", "02004444233", "03314414333",
    "03320044333", "00002402320", "21222040334", "31212333121", "22142202132", "42242102021",
};
// Must match kBoard's 12 strings of 11 characters, since DrawBoard indexes them without a check.
constexpr int kColumns = 11, kRows = 12;

void DrawBoard(Artboard& page, int left, int top, const PixelAt& sheet, Vision vision) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const char cell = kBoard[r][c];
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          // The digit picks the tile: '3' at x = 5 reads sheet pixel (3 * 20 + 5, y) = (65, y).
          const Srgb8 p = cell == '.' ? kBoardWhite : sheet((cell - '0') * kCell + x, y);
          const Srgb8 seen = Simulate(vision, p);
          At(page, left + c * kCell + x, top + r * kCell + y) = {
              {double(seen.r), double(seen.g), double(seen.b)}, 1};
        }
    }
}

}  // namespace

Artboard BoardPicture(std::span<const LabelledSheet> sheets) {
  constexpr int kBoardW = kColumns * kCell, kBoardH = kRows * kCell;
  // Four visions give 150 + 4 * (220 + 16) = 1094 pixels.
  const int width = kSheetLabel + static_cast<int>(kVisions.size()) * (kBoardW + kGap);
  const int height = kLabel + static_cast<int>(sheets.size()) * (kBoardH + kGap) + kGap;
  Artboard page = MakeArtboard(width, height, {222, 226, 232});
  constexpr Rgb kInk{40, 44, 56};
  const auto column = [](int v) { return kSheetLabel + v * (kBoardW + kGap); };
  for (int v = 0; v < static_cast<int>(kVisions.size()); ++v)
    DrawLabel(page, VisionName(kVisions[v]), column(v), 14, 10, kInk);
  for (int s = 0; s < static_cast<int>(sheets.size()); ++s) {
    const int top = kLabel + s * (kBoardH + kGap);
    DrawLabel(page, sheets[s].label, 6, top + 14, 10, kInk);
    for (int v = 0; v < static_cast<int>(kVisions.size()); ++v)
      DrawBoard(page, column(v), top, sheets[s].pixel, kVisions[v]);
  }
  return page;
}
