/*
 * Manages the view's bitmaps and memory DCs between window creation and destruction. Creation
 * skips a BackBuffer or SpriteDC that exists, and release clears the handles, so either may be
 * repeated. Release takes bitmaps out of live DCs before deleting them, because GDI does not
 * delete a selected one.
 */
#include "view/surfaces.h"

#include "platform/gdi.h"
#include "platform/window.h"

HBITMAP SpriteSheet = nullptr;
HBITMAP PulseSheet = nullptr;
HDC SpriteDC = nullptr;
HDC BackBuffer = nullptr;
HBITMAP BackBufferBitmap = nullptr;
HBITMAP BackBufferPrevious = nullptr;
HDC FocusDC = nullptr;
HBITMAP FocusBitmap = nullptr;

namespace {

void Delete(HDC& dc) {
  if (dc) DeleteDC(dc);
  dc = nullptr;
}

void Delete(HGDIOBJ& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

}  // namespace

void CreateViewSurfaces(HWND window) {
  HDC dc = GetDC(window);
  if (!BackBuffer) {
    BackBuffer = CreateCompatibleDC(dc);
    BackBufferBitmap = CreateCompatibleBitmap(dc, kBackBufferEdge, kBackBufferEdge);
    // A new memory DC holds a one-pixel monochrome bitmap, so it can keep no picture until this
    // one is selected.
    if (BackBuffer && BackBufferBitmap)
      BackBufferPrevious = SelectObject(BackBuffer, BackBufferBitmap);
  }
  // LoadBubbleSets may have made one already, when the window came up without one.
  if (!SpriteDC) SpriteDC = CreateCompatibleDC(dc);
  if (dc) ReleaseDC(window, dc);
}

void ReleaseBubbleSets() {
  // The DC goes first, so a sheet still selected in it can be deleted.
  Delete(SpriteDC);
  Delete(SpriteSheet);
  Delete(PulseSheet);
}

void ReleaseViewSurfaces() {
  if (BackBuffer && BackBufferPrevious) SelectObject(BackBuffer, BackBufferPrevious);
  BackBufferPrevious = nullptr;
  Delete(BackBufferBitmap);
  Delete(BackBuffer);
  ReleaseBubbleSets();
  Delete(FocusDC);
  Delete(FocusBitmap);
}

void FillWhite(HDC dc, const RECT& box) {
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}
