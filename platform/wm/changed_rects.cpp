// Rectangles from the spans of rows that differ. A span goes into an open
// rectangle it lies under (or beside), when the rectangle then holds at
// most a quarter more than its changed pixels, and a few; else it opens one
// of its own. A rectangle that no span reached for a few rows is done.
#include "platform/wm/changed_rects.h"

#include <algorithm>
#include <array>

#include "platform/wm/wm_state.h"

namespace {

constexpr LONG kJoinedGap = 4;  // rows without a change that still join
constexpr LONG kNearby = 8;     // pixels beside a rectangle that still join it
constexpr long kSlack = 512;    // 4 x the unchanged pixels allowed beyond the quarter

WindowManagerState::Run::Changes& changes = wm.run.changes;

long Area(const RECT& r) { return long{r.right - r.left} * long{r.bottom - r.top}; }

void Emit(const RECT& r) {
  if (changes.doneCount == kMaxChangedRects) {
    changes.done[kMaxChangedRects - 1] = UnionRects(changes.done[kMaxChangedRects - 1], r);
  } else {
    changes.done[changes.doneCount++] = r;
  }
}

void CloseAt(size_t i) {
  Emit(changes.open[i].r);
  changes.open[i] = changes.open[--changes.openCount];
}

// Closes the rectangles that no span reached within the gap above row y.
void CloseBefore(LONG y) {
  for (size_t i = 0; i < changes.openCount;) {
    if (y - changes.open[i].r.bottom >= kJoinedGap) {
      CloseAt(i);
    } else {
      ++i;
    }
  }
}

bool Takes(OpenRect& o, const RECT& span) {
  if (span.left > o.r.right + kNearby || span.right + kNearby < o.r.left) return false;
  const RECT joined = UnionRects(o.r, span);
  const long changed = o.changed + Area(span);
  if (4 * Area(joined) > 5 * changed + kSlack) return false;
  o = {joined, changed};
  return true;
}

}  // namespace

void BeginChangedRects() {
  changes.doneCount = 0;
  changes.openCount = 0;
}

void AddChangedSpan(LONG y, LONG left, LONG right) {
  CloseBefore(y);
  const RECT span{left, y, right, y + 1};
  for (size_t i = 0; i < changes.openCount; ++i)
    if (Takes(changes.open[i], span)) return;
  if (changes.openCount == kMaxOpenRects) {  // the one that grew longest ago makes room
    size_t oldest = 0;
    for (size_t i = 1; i < changes.openCount; ++i)
      if (changes.open[i].r.bottom < changes.open[oldest].r.bottom) oldest = i;
    CloseAt(oldest);
  }
  changes.open[changes.openCount++] = {span, Area(span)};
}

void EndChangedArea() {
  while (changes.openCount > 0) CloseAt(changes.openCount - 1);
}

std::span<const RECT> ChangedRects() { return {changes.done.data(), changes.doneCount}; }
