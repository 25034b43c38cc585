// Drawing on 32-bit software surfaces, and text.
#pragma once
#include "platform/wintypes.h"

// What GetPixel answers outside the drawing area, and colour calls on a bad DC.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// DrawTextW: a single line set on the rectangle's bottom edge.
constexpr UINT DT_BOTTOM = 0x0008;

HDC CreateCompatibleDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the object it replaced
BOOL DeleteObject(HGDIOBJ object);             // harmless on stock and selected objects
BOOL DeleteDC(HDC dc);
// For a bitmap and room for a BITMAP: fills it (32 bits a pixel, no bits
// pointer) and returns its size; 0 for anything else.
int GetObjectW(HGDIOBJ object, int size, void* out);
HGDIOBJ GetStockObject(int which);
HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// SRCCOPY only; parts of the source outside its surface copy nothing.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL Polyline(HDC dc, const POINT* points, int count);  // end point not drawn
// Right and bottom exclusive: the brush fills the inside, the pen a one-pixel rim.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int GetDeviceCaps(HDC dc, int index);
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

HFONT CreateFontIndirectW(const LOGFONTW* font);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* clip, LPCWSTR text, UINT count,
                 const int* dx);
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx,
                           SIZE* size);
