// Inside the GDI area: the records behind HGDIOBJ and HDC. Both live in
// fixed pools in static storage; a handle is a pointer into a pool and is
// checked against it on every call, so a stale or foreign handle is refused
// instead of followed.
#pragma once
#include <cstdint>

#include "platform/pixel_memory.h"
#include "platform/surface.h"
#include "platform/wintypes.h"

struct FaceEntry;  // a sized font face of the text cache (fonts.h)

enum class ObjectKind : uint8_t { Free, Bitmap, Brush, Pen, Font };

struct GdiObject {
  ObjectKind kind = ObjectKind::Free;
  bool stock = false;          // never freed; DeleteObject ignores it
  bool deletePending = false;  // deleted while selected: freed when the last DC lets go
  bool hollow = false;         // NULL_BRUSH or NULL_PEN: draws nothing
  int selectedIn = 0;          // number of DCs that hold it
  COLORREF color = 0;          // brush and pen
  Surface surface;             // bitmap; pixels point into `pixels`
  PixelMemory pixels;
  LOGFONTW logFont{};         // font as asked for
  FaceEntry* face = nullptr;  // font: resolved on first use, cleared by ReleaseGdiCaches
};

struct DeviceContext {
  bool inUse = false;
  bool memory = false;        // a memory DC draws into its selected bitmap
  Surface* target = nullptr;  // the surface drawn onto
  RECT clip{};                // surface coordinates; a memory DC's is its bitmap
  POINT origin{};             // where the DC's (0, 0) lies on the surface
  GdiObject* bitmap = nullptr;
  GdiObject* brush = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* font = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
};

// The live object or DC behind a handle, or null.
GdiObject* LiveObject(HGDIOBJ handle);
DeviceContext* LiveDC(HDC handle);

// A new bitmap object of width x height pixels filled with `fill`, or null
// when the size is refused or no slot or memory is free. The fill is
// written row by row as drawing first reaches each row.
GdiObject* NewBitmap(int width, int height, uint32_t fill);
// The same with pixels that the caller writes whole at once.
GdiObject* NewBitmapToWrite(int width, int height);

// The pixel rectangle of the surface that a DC may write (its clip within
// the surface bounds), and the shift from DC to surface coordinates.
struct DrawArea {
  Surface* surface;
  RECT clip;  // surface coordinates, possibly empty
  POINT origin;
};
DrawArea AreaOf(const DeviceContext& dc);

// Widens a surface's changed box to take in r (surface coordinates).
void MarkChanged(Surface& surface, const RECT& r);

// A new font object with a zeroed description, or null when no slot is free.
GdiObject* NewFontObject();

// Calls f(object) for every live font, for the text cache's cleanup.
void ForEachFont(void (*f)(GdiObject&));
