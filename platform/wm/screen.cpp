// The logical screen: composed from the top-level windows' surfaces in
// z-order, and presented rectangle by rectangle, only where something
// changed since the last present. The composing is done a row at a time
// as the backend asks for it, so the only whole picture of the screen is
// the one the backend shows.
#include <algorithm>
#include <array>

#include "platform/utf16.h"
#include "platform/wm/wm_internal.h"

namespace {

constexpr uint32_t kDesktop = 0x00000000;  // where no window lies
constexpr size_t kMaxDirty = 16;

// What GetDC(nullptr) draws on: filled with what the windows show when the
// DC is asked for, so its pages cost memory only in a program that asks
// for the screen's DC (the game's dialogs, all in the system font, never do).
std::array<uint32_t, size_t{kScreenWidth} * kScreenHeight> screenPixels{};
Surface screen{kScreenWidth, kScreenHeight, kScreenWidth, screenPixels.data(), {}};
std::array<uint32_t, kScreenWidth> rowPixels{};  // the row being presented
std::array<HWND, kMaxWindows> presentOrder{};    // the top levels of this present, bottom first
size_t presentCount = 0;
RECT direct{0, 0, 0, 0};                  // what the screen's DC drew since the last present
std::array<RECT, kMaxDirty + 1> dirty{};  // one more: what the screen DC drew
size_t dirtyCount = 0;
const Backend* opened = nullptr;   // the backend whose screen is open
const Backend* refused = nullptr;  // the backend that could not open it: not asked again

constexpr RECT kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool OpenScreen() {
  const Backend& backend = CurrentBackend();
  if (opened == &backend) return true;
  if (refused == &backend) return false;
  if (!backend.open(kScreenWidth, kScreenHeight)) {
    refused = &backend;
    return false;
  }
  opened = &backend;
  ShowProgramIcon(backend);
  if (HWND main = MainTopLevel()) TitleChanged(main);
  dirty[0] = kWholeScreen;
  dirtyCount = 1;
  return true;
}

namespace {

// Copies the part of row y, from left to right, that the window covers.
void ComposeWindowRow(const WindowObject& w, LONG y, LONG left, LONG right, uint32_t* out) {
  const RECT span = Intersect({left, y, right, y + 1},
                              Intersect(w.rect, Offset({0, 0, w.surface.width, w.surface.height},
                                                       w.rect.left, w.rect.top)));
  if (IsEmpty(span)) return;
  const uint32_t* from =
      w.surface.pixels +
      static_cast<size_t>(y - w.rect.top) * static_cast<size_t>(w.surface.stride) +
      static_cast<size_t>(span.left - w.rect.left);
  std::copy_n(from, static_cast<size_t>(span.right - span.left), out + (span.left - left));
}

// Row y from left to right as the windows show it, bottom first, into out.
void ComposeRow(LONG y, LONG left, LONG right, uint32_t* out) {
  std::fill_n(out, static_cast<size_t>(right - left), kDesktop);
  for (size_t i = 0; i < presentCount; ++i) {
    const WindowObject& w = *presentOrder[i];
    if (w.visible && w.surface.pixels) ComposeWindowRow(w, y, left, right, out);
  }
}

// The backend's row: the windows, and over them what the screen's DC drew.
const uint32_t* PresentedRow(int y, int left, int right) {
  ComposeRow(y, left, right, rowPixels.data());
  const RECT over = Intersect(direct, {left, y, right, y + 1});
  if (!IsEmpty(over))
    std::copy_n(screenPixels.data() + static_cast<size_t>(y) * kScreenWidth + over.left,
                static_cast<size_t>(over.right - over.left), rowPixels.data() + (over.left - left));
  return rowPixels.data();
}

constexpr ScreenRows kScreenRows{kScreenWidth, kScreenHeight, PresentedRow};

// Takes in what drawing changed on each window's surface since the last present.
void CollectDrawing(std::span<HWND> order) {
  for (HWND w : order) {
    if (!IsEmpty(w->surface.changed) && w->visible)
      DamageScreen(Offset(w->surface.changed, w->rect.left, w->rect.top));
    w->surface.changed = {0, 0, 0, 0};
  }
}

}  // namespace

void DamageScreen(RECT area) {
  RECT r = Intersect(area, kWholeScreen);
  if (IsEmpty(r)) return;
  // Rectangles that touch become one, so the list stays short.
  for (size_t i = 0; i < dirtyCount;) {
    if (Overlaps(dirty[i], r)) {
      r = Union(r, dirty[i]);
      dirty[i] = dirty[--dirtyCount];
      i = 0;
    } else {
      ++i;
    }
  }
  if (dirtyCount == kMaxDirty) r = Union(r, dirty[--dirtyCount]);
  dirty[dirtyCount++] = r;
}

// The screen's DC starts from the picture the windows show now.
Surface* ScreenForDrawing() {
  presentCount = static_cast<size_t>(TopLevelsInZOrder(presentOrder));
  for (LONG y = 0; y < kScreenHeight; ++y)
    ComposeRow(y, 0, kScreenWidth, screenPixels.data() + static_cast<size_t>(y) * kScreenWidth);
  return &screen;
}

void PresentScreen() {
  presentCount = static_cast<size_t>(TopLevelsInZOrder(presentOrder));
  std::span<HWND> order(presentOrder.data(), presentCount);
  if (!OpenScreen()) return;
  CollectDrawing(order);
  size_t count = dirtyCount;
  // Drawing on the screen's own DC is shown as it is, over the windows.
  direct = Intersect(screen.changed, kWholeScreen);
  if (!IsEmpty(direct)) dirty[count++] = direct;
  screen.changed = {0, 0, 0, 0};
  if (count > 0) CurrentBackend().present(kScreenRows, std::span<const RECT>(dirty.data(), count));
  direct = {0, 0, 0, 0};
  dirtyCount = 0;
}

void ResetScreen() {
  opened = nullptr;
  refused = nullptr;
  dirtyCount = 0;
  screen.changed = {0, 0, 0, 0};
  direct = {0, 0, 0, 0};
}

void TitleChanged(HWND window) {
  const WindowObject* w = WindowRecord(window);
  if (!w || opened != &CurrentBackend()) return;  // OpenScreen passes the title on
  CurrentBackend().setTitle(Utf8FromUtf16(w->title, std::size(w->title)).c_str());
}
