// The window's pictures: two wl_shm buffers of XRGB8888 in one shared
// memory file, made when the window's size or scale changes and reused for
// every present. A present draws the changed rectangles into a buffer the
// compositor has let go of, after bringing that buffer up to what the
// other one showed, and tells the compositor the damage in buffer pixels.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/desktop/picture_layout.h"
#include "platform/desktop/scale_rows.h"
#include "platform/identity.h"
#include "platform/wayland/wayland_internal.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;  // the game's white, round the picture

void Release(void* data, wl_buffer*) { static_cast<WaylandBuffer*>(data)->busy = false; }
const wl_buffer_listener kBufferListener = {.release = Release};

int Pitch() { return wls.bufferWidth * 4; }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner) {
  return !IsEmpty(inner) && inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Rows of r from one buffer into another.
void CopyPart(const WaylandBuffer& from, WaylandBuffer& to, const RECT& r) {
  const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
  for (LONG y = r.top; y < r.bottom; ++y) {
    const ptrdiff_t at = static_cast<ptrdiff_t>(y) * Pitch() + static_cast<ptrdiff_t>(r.left) * 4;
    std::memcpy(to.pixels + at, from.pixels + at, bytes);
  }
}

bool AnyBufferFree() {
  for (const WaylandBuffer& b : wls.buffers)
    if (!b.busy) return true;
  return false;
}

// A free buffer, or, when the compositor holds both, one it lets go of
// while the connection is read; null when the connection broke or a quit
// signal waits (a stopped compositor lets go of none).
WaylandBuffer* FreeBuffer() {
  for (;;) {
    for (size_t i = 0; i < wls.buffers.size(); ++i) {
      // The one shown last is drawn on only when it is the only one free.
      const size_t k = (static_cast<size_t>(wls.shown + 1) + i) % wls.buffers.size();
      if (!wls.buffers[k].busy) return &wls.buffers[k];
    }
    if (WaylandDispatchUntil(AnyBufferFree, -1) != WaylandWaited::Done) return nullptr;
  }
}

void Commit(WaylandBuffer& b, std::span<const RECT> damage) {
  wl_surface_attach(wls.surface, b.buffer, 0, 0);
  // Damage in buffer pixels needs the surface's version 4; before it, all.
  if (wls.compositorVersion < 4) wl_surface_damage(wls.surface, 0, 0, INT32_MAX, INT32_MAX);
  for (const RECT& r : damage)
    if (wls.compositorVersion >= 4)
      wl_surface_damage_buffer(wls.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
  wl_surface_commit(wls.surface);
  b.busy = true;
  wls.shown = static_cast<int>(&b - wls.buffers.data());
  for (WaylandBuffer& other : wls.buffers)
    if (&other != &b)
      for (const RECT& r : damage) other.stale = Union(other.stale, r);
  b.stale = RECT{0, 0, 0, 0};
}

void FillWhite(WaylandBuffer& b) {
  std::fill_n(reinterpret_cast<uint32_t*>(b.pixels),
              static_cast<size_t>(wls.bufferWidth) * static_cast<size_t>(wls.bufferHeight), kWhite);
}

}  // namespace

bool WaylandSizeBuffers(int width, int height) {
  if (width == wls.bufferWidth && height == wls.bufferHeight && wls.buffers[0].buffer) {
    wls.whole = true;
    return true;
  }
  WaylandFreeBuffers();
  if (width <= 0 || height <= 0) return false;
  const size_t one = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  const size_t bytes = one * wls.buffers.size();
  std::array<char, 64> name{};  // "<name>-window", as the file shows in /proc
  std::snprintf(name.data(), name.size(), "%s-window", CurrentIdentity().name);
  wls.poolFd = memfd_create(name.data(), MFD_CLOEXEC);
  if (wls.poolFd < 0 || ftruncate(wls.poolFd, static_cast<off_t>(bytes)) != 0) {
    WaylandFreeBuffers();
    return false;
  }
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, wls.poolFd, 0);
  if (pixels == MAP_FAILED) {
    WaylandFreeBuffers();
    return false;
  }
  wls.poolPixels = static_cast<uint8_t*>(pixels);
  wls.poolBytes = bytes;
  wls.bufferWidth = width;
  wls.bufferHeight = height;
  wls.pool = wl_shm_create_pool(wls.shm, wls.poolFd, static_cast<int32_t>(bytes));
  for (size_t i = 0; i < wls.buffers.size(); ++i) {
    WaylandBuffer& b = wls.buffers[i];
    b.pixels = wls.poolPixels + i * one;
    b.buffer = wl_shm_pool_create_buffer(wls.pool, static_cast<int32_t>(i * one), width, height,
                                         Pitch(), WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
    b.busy = false;
    b.stale = RECT{0, 0, 0, 0};
  }
  wls.shown = -1;
  wls.whole = true;
  return true;
}

void WaylandFreeBuffers() {
  for (WaylandBuffer& b : wls.buffers) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
    b = WaylandBuffer{};
  }
  if (wls.pool) wl_shm_pool_destroy(wls.pool);
  if (wls.poolPixels) munmap(wls.poolPixels, wls.poolBytes);
  if (wls.poolFd >= 0) close(wls.poolFd);
  wls.pool = nullptr;
  wls.poolPixels = nullptr;
  wls.poolBytes = 0;
  wls.poolFd = -1;
  wls.bufferWidth = 0;
  wls.bufferHeight = 0;
  wls.shown = -1;
}

void WaylandPresentWhite() {
  WaylandBuffer* b = FreeBuffer();
  if (!b || !b->buffer) return;
  FillWhite(*b);
  const RECT all{0, 0, wls.bufferWidth, wls.bufferHeight};
  Commit(*b, std::span<const RECT>(&all, 1));
  wl_display_flush(wls.display);
}

void WaylandPresent(const ScreenRows& screen, std::span<const RECT> dirty) {
  if (!wls.configured || !wls.buffers[0].buffer) return;
  WaylandBuffer* b = FreeBuffer();
  if (!b) return;
  const PictureLayout at = LayoutFor(wls.bufferWidth, wls.bufferHeight, wls.width, wls.height);
  const RECT whole{0, 0, screen.width, screen.height};
  const RECT all{0, 0, wls.bufferWidth, wls.bufferHeight};
  if (wls.whole) {
    FillWhite(*b);
    dirty = std::span<const RECT>(&whole, 1);
  }
  // The damage of this present in buffer pixels; more rectangles than it
  // holds are one box round them all.
  std::array<RECT, 32> damage{};
  size_t count = 0;
  RECT box{0, 0, 0, 0};
  bool staleRedrawn = false;  // this present draws over all that the buffer missed
  for (const RECT& part : dirty) {
    const RECT r = ShownPart(part, screen, at);
    if (IsEmpty(r)) continue;
    const RECT device{at.left + r.left * at.scale, at.top + r.top * at.scale,
                      at.left + r.right * at.scale, at.top + r.bottom * at.scale};
    staleRedrawn = staleRedrawn || Contains(device, b->stale);
    box = Union(box, device);
    if (count < damage.size()) damage[count] = device;
    ++count;
  }
  // The pulse redraws the same rectangle each time: what the other buffer
  // showed there need not be copied first.
  if (!wls.whole && !staleRedrawn && !IsEmpty(b->stale) && wls.shown >= 0)
    CopyPart(wls.buffers[static_cast<size_t>(wls.shown)], *b, b->stale);
  for (const RECT& part : dirty) {
    const RECT r = ShownPart(part, screen, at);
    if (!IsEmpty(r)) ScaleInto(b->pixels, Pitch(), screen, r, at);
  }
  if (wls.whole) {
    damage[0] = all;
    count = 1;
  } else if (count > damage.size()) {
    damage[0] = box;
    count = 1;
  }
  wls.whole = false;
  if (count == 0) return;
  Commit(*b, std::span<const RECT>(damage.data(), count));
  wl_display_flush(wls.display);
}

// The buffer committed last holds the picture the compositor shows; each
// logical pixel is read back at the first device pixel of its block.
bool WaylandShownRow(int y, int left, int right, uint32_t* out) {
  if (!wls.configured || wls.whole || wls.shown < 0) return false;
  const PictureLayout at = LayoutFor(wls.bufferWidth, wls.bufferHeight, wls.width, wls.height);
  if (y < 0 || y >= at.shownHeight || left < 0 || right > at.shownWidth) return false;
  const auto* row =
      reinterpret_cast<const uint32_t*>(wls.buffers[static_cast<size_t>(wls.shown)].pixels +
                                        static_cast<ptrdiff_t>(at.top + y * at.scale) * Pitch()) +
      at.left;
  for (int x = left; x < right; ++x) *out++ = row[static_cast<ptrdiff_t>(x) * at.scale];
  return true;
}
