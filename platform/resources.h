// The program's resources: compiled into the executable as tables and
// byte arrays, looked up by type and by name or number.
#pragma once
#include <span>
#include "platform/wintypes.h"

// One resource. Type and name are each a number (MAKEINTRESOURCEW) or a
// string; strings match without regard to case.
struct ResourceEntry {
  LPCWSTR type;
  LPCWSTR name;
  const void* data;
  size_t size;
};

// The program registers its table once, before WinMain; tests may register their own.
void SetModuleResources(std::span<const ResourceEntry> table);
HINSTANCE GetModuleHandleW(LPCWSTR moduleName);  // the program's module for null

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// An RT_BITMAP resource: the bytes of a BMP file (or its info header onward).
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
// A bitmap file on disk: uncompressed BMP of 8 or 24 bits, at most 4096 pixels
// on a side; null for anything else, a damaged file included.
HBITMAP SHLoadDIBitmap(LPCWSTR fileName);
