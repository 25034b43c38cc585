// The logical screen: composed from the top-level windows' surfaces in
// z-order, and presented rectangle by rectangle, only where something
// changed since the last present.
#include <algorithm>
#include <array>

#include "platform/utf16.h"
#include "platform/wm/wm_internal.h"

namespace {

constexpr uint32_t kDesktop = 0x00000000;  // where no window lies
constexpr size_t kMaxDirty = 16;

std::array<uint32_t, size_t{kScreenWidth} * kScreenHeight> screenPixels{};
Surface screen{kScreenWidth, kScreenHeight, kScreenWidth, screenPixels.data(), {}};
std::array<RECT, kMaxDirty + 1> dirty{};  // one more: what the screen DC drew
size_t dirtyCount = 0;
const Backend* opened = nullptr;  // the backend whose screen is open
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

void ComposeWindow(const WindowObject& w, const RECT& area) {
  const RECT shown = Intersect(area, Intersect(w.rect, Offset({0, 0, w.surface.width, w.surface.height},
                                                              w.rect.left, w.rect.top)));
  if (IsEmpty(shown)) return;
  const size_t width = static_cast<size_t>(shown.right - shown.left);
  for (LONG y = shown.top; y < shown.bottom; ++y) {
    const uint32_t* from = w.surface.pixels +
                           static_cast<size_t>(y - w.rect.top) * static_cast<size_t>(w.surface.stride) +
                           static_cast<size_t>(shown.left - w.rect.left);
    std::copy_n(from, width, screenPixels.data() + static_cast<size_t>(y) * kScreenWidth + shown.left);
  }
}

void Compose(const RECT& area, std::span<HWND> order) {
  for (LONG y = area.top; y < area.bottom; ++y)
    std::fill_n(screenPixels.data() + static_cast<size_t>(y) * kScreenWidth + area.left,
                static_cast<size_t>(area.right - area.left), kDesktop);
  for (HWND w : order)
    if (w->visible && w->surface.pixels) ComposeWindow(*w, area);
}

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

const Surface& ScreenSurface() { return screen; }
Surface* ScreenForDrawing() { return &screen; }

void PresentScreen() {
  std::array<HWND, kMaxWindows> all{};
  std::span<HWND> order(all.data(), static_cast<size_t>(TopLevelsInZOrder(all)));
  if (!OpenScreen()) return;
  CollectDrawing(order);
  for (size_t i = 0; i < dirtyCount; ++i) Compose(dirty[i], order);
  size_t count = dirtyCount;
  // Drawing on the screen's own DC is shown as it is, over the windows.
  const RECT direct = Intersect(screen.changed, kWholeScreen);
  if (!IsEmpty(direct)) dirty[count++] = direct;
  screen.changed = {0, 0, 0, 0};
  if (count > 0) CurrentBackend().present(screen, std::span<const RECT>(dirty.data(), count));
  dirtyCount = 0;
}

void ResetScreen() {
  opened = nullptr;
  refused = nullptr;
  dirtyCount = 0;
  screen.changed = {0, 0, 0, 0};
  std::fill(screenPixels.begin(), screenPixels.end(), kDesktop);
}

void TitleChanged(HWND window) {
  const WindowObject* w = WindowRecord(window);
  if (!w || opened != &CurrentBackend()) return;  // OpenScreen passes the title on
  CurrentBackend().setTitle(Utf8FromUtf16(w->title, std::size(w->title)).c_str());
}
