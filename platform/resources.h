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
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);  // an RT_BITMAP resource (a BMP file)
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
// A bitmap file on disk: uncompressed BMP of 8 or 24 bits; null for anything else.
HBITMAP SHLoadDIBitmap(LPCWSTR fileName);
