// The window's pictures: wl_shm buffers of XRGB8888 in one shared memory
// file, made when the window's size, scale or frame changes and reused for
// every present. The first buffer is made with the file; the second only
// when the compositor still holds the first at a present (a compositor
// that copies a buffer at commit lets it go at once and never needs it).
// A present draws the changed rectangles into a buffer the compositor has
// let go of, after bringing that buffer up to what the other one showed,
// and tells the compositor the damage in buffer pixels. New buffers show
// at once what the old ones did, scaled anew, so a configure's commit
// never shows an empty window.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/desktop/scale_rows.h"
#include "platform/gdi/rect_math.h"
#include "platform/identity.h"
#include "platform/wayland/wayland_internal.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;  // the game's white, round the picture

void Release(void* data, wl_buffer*) {
  if (data) static_cast<WaylandBuffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener = {.release = Release};

int Pitch() { return wls.bufferWidth * 4; }
size_t BufferBytes() {
  return static_cast<size_t>(wls.bufferWidth) * static_cast<size_t>(wls.bufferHeight) * 4;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return !IsEmptyRect(inner) && inner.left >= outer.left && inner.top >= outer.top &&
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
    if (b.buffer && !b.busy) return true;
  return false;
}

void MakeBuffer(size_t i) {
  WaylandBuffer& b = wls.buffers[i];
  b.pixels = wls.poolPixels + i * BufferBytes();
  b.buffer =
      wl_shm_pool_create_buffer(wls.pool, static_cast<int32_t>(i * BufferBytes()), wls.bufferWidth,
                                wls.bufferHeight, Pitch(), WL_SHM_FORMAT_XRGB8888);
  wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  b.busy = false;
  b.stale = RECT{0, 0, 0, 0};
}

// The second buffer, in the file grown to hold it; it has shown nothing yet.
bool MakeSecondBuffer() {
  const size_t bytes = BufferBytes() * wls.buffers.size();
  if (ftruncate(wls.poolFd, static_cast<off_t>(bytes)) != 0) return false;
  wl_shm_pool_resize(wls.pool, static_cast<int32_t>(bytes));
  MakeBuffer(1);
  wls.buffers[1].stale = RECT{0, 0, wls.bufferWidth, wls.bufferHeight};
  return true;
}

// A free buffer, or, when the compositor holds all there are, a second one
// or one it lets go of while the connection is read; null when the
// connection broke or a quit signal waits (a stopped compositor lets go of
// none).
WaylandBuffer* FreeBuffer() {
  for (;;) {
    for (size_t i = 0; i < wls.buffers.size(); ++i) {
      // The one shown last is drawn on only when it is the only one free.
      const size_t k = (static_cast<size_t>(wls.shown + 1) + i) % wls.buffers.size();
      if (wls.buffers[k].buffer && !wls.buffers[k].busy) return &wls.buffers[k];
    }
    if (!wls.buffers[1].buffer && MakeSecondBuffer()) continue;
    if (WaylandDispatchUntil(AnyBufferFree, -1) != WaylandWaited::Done) return nullptr;
  }
}

// A free buffer brought up to what was shown last, except where one of the
// rectangles about to be drawn covers all that it missed.
WaylandBuffer* ReadyBuffer(std::span<const RECT> redrawn) {
  WaylandBuffer* b = FreeBuffer();
  if (!b || IsEmptyRect(b->stale) || wls.shown < 0) return b;
  for (const RECT& r : redrawn)
    if (Contains(r, b->stale)) return b;
  CopyPart(wls.buffers[static_cast<size_t>(wls.shown)], *b, b->stale);
  return b;
}

void Commit(WaylandBuffer& b, std::span<const RECT> damage) {
  wl_surface_attach(wls.surface, b.buffer, 0, 0);
  // Damage in buffer pixels needs the surface's version 4; before it, all.
  if (wls.compositorVersion < 4) wl_surface_damage(wls.surface, 0, 0, INT32_MAX, INT32_MAX);
  for (const RECT& r : damage)
    if (wls.compositorVersion >= 4)
      wl_surface_damage_buffer(wls.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
  wl_surface_commit(wls.surface);
  wls.committed = true;
  b.busy = true;
  wls.shown = static_cast<int>(&b - wls.buffers.data());
  for (WaylandBuffer& other : wls.buffers)
    if (&other != &b)
      for (const RECT& r : damage) other.stale = UnionRects(other.stale, r);
  b.stale = RECT{0, 0, 0, 0};
  wl_display_flush(wls.display);
}

void FillWhite(WaylandBuffer& b) {
  std::fill_n(reinterpret_cast<uint32_t*>(b.pixels),
              static_cast<size_t>(wls.bufferWidth) * static_cast<size_t>(wls.bufferHeight), kWhite);
}

// The picture inside the frame of the buffers' size, look and scale.
PictureLayout LayoutInFrame() {
  const FrameInsets in = InsetsFor(wls.look, wls.appliedScale);
  PictureLayout at = LayoutFor(wls.bufferWidth - in.left - in.right,
                               wls.bufferHeight - in.top - in.bottom, wls.width, wls.height);
  at.left += in.left;
  at.top += in.top;
  return at;
}

// The buffers given up for new ones, kept until these show their picture.
struct OldBuffers {
  wl_shm_pool* pool = nullptr;
  uint8_t* poolPixels = nullptr;
  size_t poolBytes = 0;
  int poolFd = -1;
  std::array<WaylandBuffer, 2> buffers{};
  int shown = -1;
  int pitch = 0;
  PictureLayout picture{1, 0, 0, 0, 0};
};

OldBuffers TakeBuffers() {
  OldBuffers old{wls.pool,    wls.poolPixels, wls.poolBytes, wls.poolFd,
                 wls.buffers, wls.shown,      Pitch(),       wls.picture};
  for (WaylandBuffer& b : old.buffers)
    if (b.buffer) wl_buffer_set_user_data(b.buffer, nullptr);  // a late release finds no buffer
  wls.pool = nullptr;
  wls.poolPixels = nullptr;
  wls.poolBytes = 0;
  wls.poolFd = -1;
  wls.buffers = {};
  wls.shown = -1;
  wls.bufferWidth = 0;
  wls.bufferHeight = 0;
  return old;
}

void FreeOld(OldBuffers& old) {
  for (WaylandBuffer& b : old.buffers)
    if (b.buffer) wl_buffer_destroy(b.buffer);
  if (old.pool) wl_shm_pool_destroy(old.pool);
  if (old.poolPixels) munmap(old.poolPixels, old.poolBytes);
  if (old.poolFd >= 0) close(old.poolFd);
  old = OldBuffers{};
}

// The logical screen as the old buffers showed it (wls.carried), for the new ones.
const uint32_t* CarriedRow(int y, int left, int right) {
  WaylandCarried& from = wls.carried;
  const PictureLayout& at = from.picture;
  const int count = std::min(right - left, static_cast<int>(from.row.size()));
  for (int i = 0; i < count; ++i) {
    const int x = left + i;
    from.row[static_cast<size_t>(i)] =
        x < at.shownWidth && y < at.shownHeight
            ? *reinterpret_cast<const uint32_t*>(
                  from.pixels + static_cast<ptrdiff_t>(at.top + y * at.scale) * from.pitch +
                  static_cast<ptrdiff_t>(at.left + x * at.scale) * 4)
            : kWhite;
  }
  return from.row.data();
}

void ShowCarried(WaylandBuffer& b, const OldBuffers& old) {
  if (old.shown < 0 || wls.width > static_cast<int>(wls.carried.row.size())) return;
  wls.carried.pixels = old.buffers[static_cast<size_t>(old.shown)].pixels;
  wls.carried.pitch = old.pitch;
  wls.carried.picture = old.picture;
  const ScreenRows screen{wls.width, wls.height, CarriedRow};
  const RECT r = ShownPart(RECT{0, 0, wls.width, wls.height}, screen, wls.picture);
  if (!IsEmptyRect(r)) ScaleInto(b.pixels, Pitch(), screen, r, wls.picture);
  wls.carried.pixels = nullptr;
}

bool MapPool(int width, int height) {
  const size_t one = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  const size_t room = one * wls.buffers.size();
  std::array<char, 64> name{};  // "<name>-window", as the file shows in /proc
  std::snprintf(name.data(), name.size(), "%s-window", CurrentIdentity().name);
  wls.poolFd = memfd_create(name.data(), MFD_CLOEXEC);
  if (wls.poolFd < 0 || ftruncate(wls.poolFd, static_cast<off_t>(one)) != 0) return false;
  // Room for both from the start; the file grows into it when the second is made.
  void* pixels = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_SHARED, wls.poolFd, 0);
  if (pixels == MAP_FAILED) return false;
  wls.poolPixels = static_cast<uint8_t*>(pixels);
  wls.poolBytes = room;
  wls.bufferWidth = width;
  wls.bufferHeight = height;
  wls.pool = wl_shm_create_pool(wls.shm, wls.poolFd, static_cast<int32_t>(one));
  return true;
}

}  // namespace

bool WaylandSizeBuffers(int width, int height) {
  OldBuffers old = TakeBuffers();
  if (width <= 0 || height <= 0 || !MapPool(width, height)) {
    WaylandFreeBuffers();
    FreeOld(old);
    return false;
  }
  MakeBuffer(0);
  wls.picture = LayoutInFrame();
  WaylandBuffer& b = wls.buffers[0];
  FillWhite(b);
  ShowCarried(b, old);
  // The window's first picture goes out before its title: the text's
  // first drawing loads the font library, which would hold up the window.
  const bool first = old.shown < 0;
  WaylandDrawFrame(b.pixels, width, height, !first);
  FreeOld(old);
  const RECT all{0, 0, width, height};
  Commit(b, std::span<const RECT>(&all, 1));
  if (first) WaylandRedrawFrame();
  return true;
}

void WaylandFreeBuffers() {
  OldBuffers old = TakeBuffers();
  FreeOld(old);
}

void WaylandRedrawFrame() {
  if (!wls.buffers[0].buffer || wls.look == FrameLook::Bare) return;
  const FrameInsets in = InsetsFor(wls.look, wls.appliedScale);
  const int w = wls.bufferWidth, h = wls.bufferHeight;
  const std::array<RECT, 4> frame{{{0, 0, w, in.top},
                                   {0, in.top, in.left, h - in.bottom},
                                   {w - in.right, in.top, w, h - in.bottom},
                                   {0, h - in.bottom, w, h}}};
  std::array<RECT, 4> damage{};
  size_t count = 0;
  for (const RECT& r : frame)
    if (!IsEmptyRect(r)) damage[count++] = r;
  WaylandBuffer* b = ReadyBuffer(std::span<const RECT>(damage.data(), count));
  if (!b) return;
  WaylandDrawFrame(b->pixels, w, h, true);
  Commit(*b, std::span<const RECT>(damage.data(), count));
}

void WaylandPresent(const ScreenRows& screen, std::span<const RECT> dirty) {
  if (!wls.configured || !wls.buffers[0].buffer) return;
  const PictureLayout& at = wls.picture;
  // The damage of this present in buffer pixels; more rectangles than it
  // holds are one box round them all.
  std::array<RECT, 32> damage{};
  size_t count = 0;
  RECT box{0, 0, 0, 0};
  for (const RECT& part : dirty) {
    const RECT r = ShownPart(part, screen, at);
    if (IsEmptyRect(r)) continue;
    const RECT device{at.left + r.left * at.scale, at.top + r.top * at.scale,
                      at.left + r.right * at.scale, at.top + r.bottom * at.scale};
    box = UnionRects(box, device);
    if (count < damage.size()) damage[count] = device;
    ++count;
  }
  if (count == 0) return;
  // The pulse redraws the same rectangle each time: what the other buffer
  // showed there need not be copied first.
  const bool listed = count <= damage.size();
  WaylandBuffer* b = ReadyBuffer(std::span<const RECT>(damage.data(), listed ? count : 0));
  if (!b) return;
  if (!listed) {
    damage[0] = box;
    count = 1;
  }
  for (const RECT& part : dirty) {
    const RECT r = ShownPart(part, screen, at);
    if (!IsEmptyRect(r)) ScaleInto(b->pixels, Pitch(), screen, r, at);
  }
  Commit(*b, std::span<const RECT>(damage.data(), count));
}

// The buffer committed last holds the picture the compositor shows (a new
// buffer starts as what the old ones showed, and one drawn on again is first
// brought up to date); each logical pixel is read back at the first device
// pixel of its block.
bool WaylandShownRow(int y, int left, int right, uint32_t* out) {
  if (!wls.configured || wls.shown < 0) return false;
  const PictureLayout& at = wls.picture;
  if (y < 0 || y >= at.shownHeight || left < 0 || right > at.shownWidth) return false;
  const auto* row =
      reinterpret_cast<const uint32_t*>(wls.buffers[static_cast<size_t>(wls.shown)].pixels +
                                        static_cast<ptrdiff_t>(at.top + y * at.scale) * Pitch()) +
      at.left;
  for (int x = left; x < right; ++x) *out++ = row[static_cast<ptrdiff_t>(x) * at.scale];
  return true;
}
