// What the rules and the view rely on after any load, written apart from
// the loader so that a fault in its checks cannot hide itself: every index
// inside its array, every cell consistent, the path ended.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include "rules/records.h"

inline const char* FirstBrokenRange() {
  if (status.activeSlot < 0 || status.activeSlot >= kScoreSlots) return "activeSlot";
  for (int32_t flag : {status.gameInProgress, status.guestGame, settings.playSounds,
                       settings.showIntro, settings.confirmNewGame, settings.guestMode,
                       settings.averageDecimals, settings.burstAnimation, game.recordStats}) {
    if (flag != 0 && flag != 1) return "flag word";
  }
  if (status.gameInProgress != 0) {
    if (game.columns < 1 || game.columns > kBoardEdge) return "columns";
    if (game.rows < 1 || game.rows > kBoardEdge) return "rows";
    const auto style = static_cast<int32_t>(game.style);
    if (style < 0 || style > 3) return "style";
    if (game.inflowPosition < 0 || game.inflowPosition >= kQueueColumns) return "inflowPosition";
    if (game.cellSize != kCellSize) return "cellSize";
    for (const auto& column : game.inflow) {
      for (int32_t entry : column) {
        if (entry < kNoColor || entry >= kColorCount) return "inflow entry";
      }
      if (Feeds(game.style) && column[0] == kNoColor) return "queue column without a bubble";
    }
  }
  for (const Cell& cell : board.cells) {
    if (cell.color < kNoColor || cell.color >= kColorCount) return "cell colour";
    if ((cell.occupied != 0) != (cell.color != kNoColor)) return "cell occupancy";
    if ((cell.occupied | cell.selected) & ~1) return "cell flag";
  }
  const auto& path = settings.bubbleSetPath;
  if (std::find(std::begin(path), std::end(path), u'\0') == std::end(path)) return "bubbleSetPath";
  return nullptr;
}
