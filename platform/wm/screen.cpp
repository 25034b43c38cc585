// The logical screen: composed from the top-level windows' surfaces in
// z-order where drawing touched them, and presented only where the picture
// differs from the one the window shows. Drawing marks whole boxes, of
// which most pixels come out as they were (a collapse repaints the board
// below the burst, a third of it changed), and every pixel presented is
// scaled and sent to the display, so each marked row is composed and
// compared with what the window's own picture holds there, which the
// backend reads back (no copy of the screen is kept beside it): only the
// rows and spans that differ go, composed again as the backend asks.
#include <algorithm>
#include <array>

#include "platform/utf16.h"
#include "platform/wm/changed_rects.h"
#include "platform/wm/wm_state.h"

namespace {

constexpr uint32_t kDesktop = 0x00000000;  // where no window lies
// Unchanged pixels between two that changed, from which a row's change is
// two spans.
constexpr size_t kSplitGap = 16;

// What GetDC(nullptr) draws on: filled with what the windows show when the
// DC is asked for, so its pages cost memory only in a program that asks
// for the screen's DC (the game's dialogs, all in the system font, never do).
std::array<uint32_t, size_t{kScreenWidth} * kScreenHeight> screenPixels{};
std::array<uint32_t, kScreenWidth> rowPixels{};    // the row being composed
std::array<uint32_t, kScreenWidth> shownPixels{};  // the same row as the window shows it

WindowManagerState::Run::Screen& screen = wm.run.screen;

constexpr RECT kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool OpenScreen() {
  const Backend& asked = CurrentBackend();
  if (screen.opened == &asked) return true;
  if (screen.refused == &asked) return false;
  if (!asked.open(kScreenWidth, kScreenHeight)) {
    screen.refused = &asked;
    return false;
  }
  // A backend that chooses among others has handed over to the one it opened.
  const Backend& backend = CurrentBackend();
  screen.opened = &backend;
  ShowProgramIcon(backend);
  if (HWND main = MainTopLevel()) TitleChanged(main);
  ExposeScreen();
  return true;
}

namespace {

// Copies the part of row y, from left to right, that the window covers.
void ComposeWindowRow(const WindowObject& w, LONG y, LONG left, LONG right, uint32_t* out) {
  const RECT span =
      Intersect({left, y, right, y + 1},
                Intersect(w.rect, OffsetRectClamped({0, 0, w.surface.width, w.surface.height},
                                                    w.rect.left, w.rect.top)));
  if (IsEmptyRect(span)) return;
  const uint32_t* from =
      w.surface.pixels +
      static_cast<size_t>(y - w.rect.top) * static_cast<size_t>(w.surface.stride) +
      static_cast<size_t>(span.left - w.rect.left);
  std::copy_n(from, static_cast<size_t>(span.right - span.left), out + (span.left - left));
}

// Row y from left to right as the windows show it, bottom first, into out.
void ComposeRow(LONG y, LONG left, LONG right, uint32_t* out) {
  std::fill_n(out, static_cast<size_t>(right - left), kDesktop);
  for (size_t i = 0; i < screen.presentCount; ++i) {
    const WindowObject& w = *screen.presentOrder[i];
    if (w.visible && w.surface.pixels) ComposeWindowRow(w, y, left, right, out);
  }
}

// Row y from left to right as it is to be presented: the windows, and over
// them what the screen's DC drew.
void ComposePresentedRow(LONG y, LONG left, LONG right, uint32_t* out) {
  ComposeRow(y, left, right, out);
  const RECT over = Intersect(screen.direct, {left, y, right, y + 1});
  if (!IsEmptyRect(over))
    std::copy_n(screenPixels.data() + static_cast<size_t>(y) * kScreenWidth + over.left,
                static_cast<size_t>(over.right - over.left), out + (over.left - left));
}

// End of the span of changed pixels from `first`, which differs: where
// kSplitGap equal pixels follow the last that differs, or the row ends.
size_t SpanEnd(const uint32_t* fresh, const uint32_t* shown, size_t first, size_t count) {
  size_t end = first + 1;
  for (size_t i = end; i < count && i - end < kSplitGap; ++i)
    if (fresh[i] != shown[i]) end = i + 1;
  return end;
}

// Composes the part of row y from left to right, handing over the spans of
// it that differ from what the window shows there: all of it where the
// backend cannot tell.
void CompareRow(LONG y, LONG left, LONG right) {
  const size_t count = static_cast<size_t>(right - left);
  const auto shownRow = CurrentBackend().shownRow;
  const uint32_t* shown = shownPixels.data();
  if (!shownRow || !shownRow(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right),
                             shownPixels.data())) {
    AddChangedSpan(y, left, right);
    return;
  }
  ComposePresentedRow(y, left, right, rowPixels.data());
  const uint32_t* fresh = rowPixels.data();
  for (size_t x = 0;;) {
    x = static_cast<size_t>(std::mismatch(fresh + x, fresh + count, shown + x).first - fresh);
    if (x == count) break;
    const size_t end = SpanEnd(fresh, shown, x, count);
    AddChangedSpan(y, left + static_cast<LONG>(x), left + static_cast<LONG>(end));
    x = end;
  }
}

// The rows of a marked rectangle, compared with what the window shows.
void CompareRows(const RECT& area) {
  for (LONG y = area.top; y < area.bottom; ++y) CompareRow(y, area.left, area.right);
  EndChangedArea();
}

// The backend's row, composed again: only the rows presented are.
const uint32_t* PresentedRow(int y, int left, int right) {
  ComposePresentedRow(y, left, right, rowPixels.data());
  return rowPixels.data();
}

constexpr ScreenRows kScreenRows{kScreenWidth, kScreenHeight, PresentedRow};

// Takes in what drawing changed on each window's surface since the last present.
void CollectDrawing(std::span<HWND> order) {
  for (HWND w : order) {
    if (!IsEmptyRect(w->surface.changed) && w->visible)
      DamageScreen(OffsetRectClamped(w->surface.changed, w->rect.left, w->rect.top));
    w->surface.changed = {0, 0, 0, 0};
  }
}

}  // namespace

void DamageScreen(RECT area) {
  RECT r = Intersect(area, kWholeScreen);
  if (IsEmptyRect(r)) return;
  // Rectangles that touch become one, so the list stays short.
  for (size_t i = 0; i < screen.dirtyCount;) {
    if (Overlaps(screen.dirty[i], r)) {
      r = UnionRects(r, screen.dirty[i]);
      screen.dirty[i] = screen.dirty[--screen.dirtyCount];
      i = 0;
    } else {
      ++i;
    }
  }
  if (screen.dirtyCount == kMaxDirty) r = UnionRects(r, screen.dirty[--screen.dirtyCount]);
  screen.dirty[screen.dirtyCount++] = r;
}

// The screen's DC starts from the picture the windows show now.
Surface* ScreenForDrawing() {
  screen.presentCount = static_cast<size_t>(TopLevelsInZOrder(screen.presentOrder));
  for (LONG y = 0; y < kScreenHeight; ++y)
    ComposeRow(y, 0, kScreenWidth, screenPixels.data() + static_cast<size_t>(y) * kScreenWidth);
  screen.dc.width = screen.dc.stride = kScreenWidth;
  screen.dc.height = kScreenHeight;
  screen.dc.pixels = screenPixels.data();
  return &screen.dc;
}

void ExposeScreen() {
  screen.presentWhole = true;
  DamageScreen(kWholeScreen);
}

void PresentScreen() {
  screen.presentCount = static_cast<size_t>(TopLevelsInZOrder(screen.presentOrder));
  std::span<HWND> order(screen.presentOrder.data(), screen.presentCount);
  if (!OpenScreen()) return;
  CollectDrawing(order);
  size_t count = screen.dirtyCount;
  // Drawing on the screen's own DC is shown as it is, over the windows.
  screen.direct = Intersect(screen.dc.changed, kWholeScreen);
  if (!IsEmptyRect(screen.direct)) screen.dirty[count++] = screen.direct;
  screen.dc.changed = {0, 0, 0, 0};
  BeginChangedRects();
  if (!screen.presentWhole)
    for (const RECT& area : std::span<const RECT>(screen.dirty.data(), count)) CompareRows(area);
  const std::span<const RECT> changed =
      screen.presentWhole ? std::span<const RECT>(&kWholeScreen, 1) : ChangedRects();
  screen.presentWhole = false;
  if (!changed.empty()) CurrentBackend().present(kScreenRows, changed);
  screen.direct = {0, 0, 0, 0};
  screen.dirtyCount = 0;
}

void TitleChanged(HWND window) {
  const WindowObject* w = WindowRecord(window);
  if (!w || screen.opened != &CurrentBackend()) return;  // OpenScreen passes the title on
  CurrentBackend().setTitle(TextCStr(Utf8FromUtf16(w->title, std::size(w->title))));
}
