// GDI objects and device contexts: the pools, stock objects, selection and
// deletion. A selected object that is deleted stays alive until the last DC
// holding it lets go, so no DC ever draws with freed memory.
#include "platform/gdi/objects.h"

#include <array>
#include <cstdint>

#include "platform/gdi.h"
#include "platform/gdi/rect_math.h"

namespace {

// Slots are handed out round-robin, so over a long run every one of them is
// written once: the pool is kept to what that costs (about 200 KiB).
constexpr int kObjectSlots = 1024;
constexpr int kDcSlots = 256;
// Largest bitmap: 16384 on a side and 16 M pixels (64 MB) in all.
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 16LL << 20;

std::array<GdiObject, kObjectSlots> objects;
std::array<DeviceContext, kDcSlots> dcs;
int nextObject = 0;  // slots are handed out round-robin so a stale handle rarely meets a new object
int nextDc = 0;
// What GetDeviceCaps reports for COLORRES; it does not change how pixels are stored.
int colorResolution = 24;

enum StockIndex {
  WhiteBrush,
  BlackBrush,
  NullBrush,
  WhitePen,
  BlackPen,
  NullPen,
  SystemFont,
  DefaultBitmap,
  StockCount
};
std::array<GdiObject, StockCount> stock;
uint32_t defaultBitmapPixel = 0xFFFFFF;

struct StockByNumber {
  int which;
  StockIndex index;
};
constexpr StockByNumber kStockNumbers[] = {
    {WHITE_BRUSH, WhiteBrush}, {BLACK_BRUSH, BlackBrush}, {NULL_BRUSH, NullBrush},
    {WHITE_PEN, WhitePen},     {BLACK_PEN, BlackPen},     {NULL_PEN, NullPen},
    {SYSTEM_FONT, SystemFont},
};

// Runs its body once. Each function that can hand out or check a stock object calls it first, so
// no start-up call is needed and static initialisation order does not matter.
void SetUpStock() {
  static bool done = false;
  if (done) return;
  done = true;
  auto make = [](StockIndex i, ObjectKind kind, COLORREF color, bool hollow) {
    stock[i].kind = kind;
    stock[i].stock = true;
    stock[i].color = color;
    stock[i].hollow = hollow;
  };
  make(WhiteBrush, ObjectKind::Brush, RGB(255, 255, 255), false);
  make(BlackBrush, ObjectKind::Brush, RGB(0, 0, 0), false);
  make(NullBrush, ObjectKind::Brush, 0, true);
  make(WhitePen, ObjectKind::Pen, RGB(255, 255, 255), false);
  make(BlackPen, ObjectKind::Pen, RGB(0, 0, 0), false);
  make(NullPen, ObjectKind::Pen, 0, true);
  make(SystemFont, ObjectKind::Font, 0, false);
  // The device's system font: a 12-pixel sans.
  LOGFONTW& f = stock[SystemFont].logFont;
  // A negative height asks for the character height without internal leading, so -12 means a
  // 12-pixel em.
  f.lfHeight = -12;
  f.lfWeight = FW_NORMAL;
  constexpr char16_t kFace[] = u"Tahoma";
  // The count includes the closing zero: "Tahoma" copies 7 units.
  for (size_t i = 0; i < sizeof(kFace) / sizeof(kFace[0]); ++i) f.lfFaceName[i] = kFace[i];
  // Every new memory DC holds this 1x1 bitmap, as on the device.
  make(DefaultBitmap, ObjectKind::Bitmap, 0, false);
  stock[DefaultBitmap].surface = Surface{1, 1, 1, &defaultBitmapPixel, {}};
}

// Maps a handle to its pool element by address arithmetic alone, so a bad pointer is never read.
// The remainder test refuses an address inside an element: first + sizeof(T) gives element 1,
// first + sizeof(T) + 1 gives null.
template <typename T, size_t N>
T* InPool(std::array<T, N>& pool, const void* p) {
  const auto a = reinterpret_cast<uintptr_t>(p);
  const auto first = reinterpret_cast<uintptr_t>(pool.data());
  const auto end = reinterpret_cast<uintptr_t>(pool.data() + N);
  if (a < first || a >= end || (a - first) % sizeof(T) != 0) return nullptr;
  return &pool[(a - first) / sizeof(T)];
}

// Searches at most one full round from nextObject. With nextObject at 5, slot 5 in use and slot 6
// free, n is 1, slot 6 is handed out and the next search starts at 7. Null means that all 1024
// slots are in use.
GdiObject* NewObject(ObjectKind kind) {
  for (int n = 0; n < kObjectSlots; ++n) {
    GdiObject& o = objects[(nextObject + n) % kObjectSlots];
    if (o.kind != ObjectKind::Free) continue;
    nextObject = (nextObject + n + 1) % kObjectSlots;
    // The reset matters: FreeObject leaves deletePending and color as they were, and a leftover
    // deletePending would make LiveObject refuse the new object.
    o = GdiObject{};
    o.kind = kind;
    return &o;
  }
  return nullptr;
}

// The face stays with the text cache, so only the pointer is dropped. Surface is cleared along
// with the pixels it points into.
void FreeObject(GdiObject& o) {
  o.kind = ObjectKind::Free;
  o.face = nullptr;
  o.pixels.Release();
  o.surface = Surface{};
}

// Counterpart of Hold. Null is accepted because a surface DC has no bitmap, and stock objects are
// not counted in either function. The last release frees an object whose deletion was waiting.
void Release(GdiObject* o) {
  if (o == nullptr || o->stock) return;
  if (--o->selectedIn == 0 && o->deletePending) FreeObject(*o);
}

void Hold(GdiObject* o) {
  if (!o->stock) ++o->selectedIn;
}

// Gives the DC its default brush, pen and font. They are stock objects, so no Hold is needed. The
// target is still null here; the caller must set it before the DC is drawn with.
DeviceContext* NewDC() {
  SetUpStock();
  for (int n = 0; n < kDcSlots; ++n) {
    DeviceContext& dc = dcs[(nextDc + n) % kDcSlots];
    if (dc.inUse) continue;
    nextDc = (nextDc + n + 1) % kDcSlots;
    dc = DeviceContext{};
    dc.inUse = true;
    dc.brush = &stock[WhiteBrush];
    dc.pen = &stock[BlackPen];
    dc.font = &stock[SystemFont];
    dc.textColor = RGB(0, 0, 0);
    dc.bkColor = RGB(255, 255, 255);
    dc.bkMode = OPAQUE;
    return &dc;
  }
  return nullptr;
}

// Bitmap, target and clip change together, so the clip never describes the previously selected
// bitmap.
void SelectBitmapSurface(DeviceContext& dc, GdiObject* bitmap) {
  dc.bitmap = bitmap;
  dc.target = &bitmap->surface;
  dc.clip = RECT{0, 0, bitmap->surface.width, bitmap->surface.height};
}

// Lets go of all four selections before the record is cleared, which may free objects already
// deleted. Clearing also resets inUse, so deleting the same handle again returns FALSE unless the
// slot has been reused.
BOOL FreeDC(HDC handle) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr) return FALSE;
  Release(dc->bitmap);
  Release(dc->brush);
  Release(dc->pen);
  Release(dc->font);
  *dc = DeviceContext{};
  return TRUE;
}

}  // namespace

// Stock is looked up first and needs no further test. An object deleted while selected is refused
// here although DCs still draw with it, so it can be neither selected again nor deleted twice.
GdiObject* LiveObject(HGDIOBJ handle) {
  SetUpStock();
  if (GdiObject* s = InPool(stock, handle)) return s;
  GdiObject* o = InPool(objects, handle);
  return o != nullptr && o->kind != ObjectKind::Free && !o->deletePending ? o : nullptr;
}

DeviceContext* LiveDC(HDC handle) {
  DeviceContext* dc = InPool(dcs, handle);
  return dc != nullptr && dc->inUse ? dc : nullptr;
}

GdiObject* NewBitmapToWrite(int width, int height) {
  // The sides are checked before the product, which is taken in 64 bits. 4096 x 4096 is exactly
  // 16,777,216 pixels and passes; 16384 x 1025 passes the side test but fails the pixel limit.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels)
    return nullptr;
  GdiObject* o = NewObject(ObjectKind::Bitmap);
  if (o == nullptr) return nullptr;
  // Without memory the slot goes straight back to the pool; it holds nothing else to release.
  if (!o->pixels.Hold(static_cast<size_t>(width) * static_cast<size_t>(height))) {
    o->kind = ObjectKind::Free;
    return nullptr;
  }
  o->surface = Surface{width, height, width, o->pixels.Data(), {}};
  return o;
}

GdiObject* NewBitmap(int width, int height, uint32_t fill) {
  GdiObject* o = NewBitmapToWrite(width, height);
  if (o == nullptr) return nullptr;
  // Only the fill colour is recorded here, with no row ready yet, so creating a large bitmap does
  // not write its pixels.
  o->surface.pending = true;
  o->surface.readyRows = 0;
  o->surface.fill = fill;
  return o;
}

GdiObject* NewFontObject() { return NewObject(ObjectKind::Font); }

// The DC needs a target. A surface DC's clip comes from its caller and may reach past the surface:
// a clip of -5 to 50 across a surface 40 wide becomes 0 to 40.
DrawArea AreaOf(const DeviceContext& dc) {
  Surface* s = dc.target;
  const RECT bounds{0, 0, s->width, s->height};
  return DrawArea{s, IntersectRects(dc.clip, bounds), dc.origin};
}

void MarkChanged(Surface& surface, const RECT& r) {
  if (!IsEmptyRect(r)) surface.changed = UnionRects(surface.changed, r);
}

// Goes by kind alone, so a font deleted but still selected is visited too; its face pointer also
// has to be cleared. The stock font lies outside the pool and gets its own call.
void ForEachFont(void (*f)(GdiObject&)) {
  SetUpStock();
  for (GdiObject& o : objects)
    if (o.kind == ObjectKind::Font) f(o);
  f(stock[SystemFont]);
}

HDC CreateCompatibleDC(HDC) {
  DeviceContext* dc = NewDC();
  if (dc == nullptr) return nullptr;
  dc->memory = true;
  SelectBitmapSurface(*dc, &stock[DefaultBitmap]);
  return dc;
}

// The DC borrows the surface, which must outlive it. As memory stays false, SelectObject refuses
// bitmaps for this DC and its target cannot be swapped.
HDC CreateSurfaceDC(Surface* target, RECT clip, POINT origin) {
  if (target == nullptr) return nullptr;
  DeviceContext* dc = NewDC();
  if (dc == nullptr) return nullptr;
  dc->target = target;
  dc->clip = clip;
  dc->origin = origin;
  return dc;
}

void DeleteSurfaceDC(HDC dc) { FreeDC(dc); }

BOOL DeleteDC(HDC dc) { return FreeDC(dc); }

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  return NewBitmap(width, height, 0xFFFFFF);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiObject* o = NewObject(ObjectKind::Brush);
  if (o != nullptr) o->color = color & 0xFFFFFF;
  return o;
}

// Null for a number not in the table.
HGDIOBJ GetStockObject(int which) {
  SetUpStock();
  for (const StockByNumber& s : kStockNumbers)
    if (s.which == which) return &stock[s.index];
  return nullptr;
}

// The object's kind decides which slot it replaces. Returns the object that was there, or null
// with the DC unchanged on refusal.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = LiveDC(handle);
  GdiObject* o = LiveObject(object);
  if (dc == nullptr || o == nullptr) return nullptr;
  GdiObject** slot = nullptr;
  switch (o->kind) {
    case ObjectKind::Brush:
      slot = &dc->brush;
      break;
    case ObjectKind::Pen:
      slot = &dc->pen;
      break;
    case ObjectKind::Font:
      slot = &dc->font;
      break;
    case ObjectKind::Bitmap:
      slot = &dc->bitmap;
      break;
    case ObjectKind::Free:
      return nullptr;
  }
  GdiObject* previous = *slot;
  // Selecting the current object again must stop here: a bitmap would otherwise be refused below
  // because this very DC holds it.
  if (previous == o) return o;
  if (o->kind == ObjectKind::Bitmap) {
    // Only a memory DC takes a bitmap, and a bitmap sits in one DC at a time.
    if (!dc->memory || (!o->stock && o->selectedIn > 0)) return nullptr;
    SelectBitmapSurface(*dc, o);
  }
  *slot = o;
  Hold(o);
  // May free the previous object, if it was deleted while this was the last DC holding it.
  Release(previous);
  return previous;
}

// A selected object is only marked; Release frees it later. Stock objects report success and stay.
BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = LiveObject(object);
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;
  if (o->selectedIn > 0) o->deletePending = true;
  else FreeObject(*o);
  return TRUE;
}

SIZE BitmapSize(HBITMAP bitmap) {
  const GdiObject* o = LiveObject(bitmap);
  if (o == nullptr || o->kind != ObjectKind::Bitmap) return SIZE{0, 0};
  return SIZE{o->surface.width, o->surface.height};
}

// Answers for bitmaps only and returns the bytes written, or 0. Rows are 4 bytes a pixel, so a
// width of 100 reports 400; the pixel pointer is null.
int GetObjectW(HGDIOBJ object, int size, void* out) {
  const GdiObject* o = LiveObject(object);
  if (o == nullptr || o->kind != ObjectKind::Bitmap || out == nullptr ||
      size < static_cast<int>(sizeof(BITMAP)))
    return 0;
  *static_cast<BITMAP*>(out) =
      BITMAP{0, o->surface.width, o->surface.height, o->surface.width * 4, 1, 32, nullptr};
  return static_cast<int>(sizeof(BITMAP));
}

void SetDisplayColorResolution(int bits) { colorResolution = bits; }

int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case COLORRES:
      return colorResolution;
    case LOGPIXELSY:
      // At 96 dots per inch a 9-point font comes to 9 * 96 / 72 = 12 pixels.
      return 96;
    case BITSPIXEL:
      return 32;
    default:
      return 0;
  }
}

// 0 signals failure, as neither valid mode is 0.
int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->bkColor;
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, so a later call's
  // return value is unambiguous.
  dc->bkColor = color & 0xFFFFFF;
  return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContext* dc = LiveDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  dc->textColor = color & 0xFFFFFF;
  return previous;
}
