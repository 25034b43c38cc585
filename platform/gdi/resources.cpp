// The program's module and its resource table: lookup by type and name,
// each a number or a string, strings compared without regard to case.
#include "platform/resources.h"

#include <cstdint>
#include <cstring>

struct ModuleObject {
  std::span<const ResourceEntry> table;
};

namespace {

ModuleObject programModule;

WCHAR FoldCase(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - 32) : c; }

bool SameId(LPCWSTR a, LPCWSTR b) {
  if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
  for (;; ++a, ++b) {
    if (FoldCase(*a) != FoldCase(*b)) return false;
    if (*a == 0) return true;
  }
}

// The entry behind a handle that this module gave out, or null.
const ResourceEntry* EntryOf(HMODULE module, HRSRC resource) {
  if (module != nullptr && module != &programModule) return nullptr;
  const auto& table = programModule.table;
  const auto a = reinterpret_cast<uintptr_t>(resource);
  const auto first = reinterpret_cast<uintptr_t>(table.data());
  const auto end = reinterpret_cast<uintptr_t>(table.data() + table.size());
  if (a < first || a >= end || (a - first) % sizeof(ResourceEntry) != 0) return nullptr;
  return resource;
}

}  // namespace

void SetModuleResources(std::span<const ResourceEntry> table) { programModule.table = table; }

HINSTANCE GetModuleHandleW(LPCWSTR moduleName) {
  return moduleName == nullptr ? &programModule : nullptr;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if ((module != nullptr && module != &programModule) || name == nullptr || type == nullptr)
    return nullptr;
  for (const ResourceEntry& entry : programModule.table)
    if (SameId(entry.type, type) && SameId(entry.name, name)) return &entry;
  return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  const ResourceEntry* entry = EntryOf(module, resource);
  return entry == nullptr ? nullptr : entry->data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  const ResourceEntry* entry = EntryOf(module, resource);
  return entry == nullptr ? 0 : static_cast<DWORD>(entry->size);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  buffer[0] = 0;
  const ResourceEntry* entry = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_STRING);
  if (entry == nullptr || entry->data == nullptr) return 0;
  // The stored string ends at its NUL, or at the end of the resource. Its
  // bytes may sit at any address, so each unit is copied out, not cast.
  const auto* bytes = static_cast<const unsigned char*>(entry->data);
  const size_t stored = entry->size / sizeof(WCHAR);
  int n = 0;
  while (n + 1 < bufferMax && static_cast<size_t>(n) < stored) {
    WCHAR unit = 0;
    std::memcpy(&unit, bytes + sizeof(WCHAR) * static_cast<size_t>(n), sizeof(WCHAR));
    if (unit == 0) break;
    buffer[n++] = unit;
  }
  buffer[n] = 0;
  return n;
}
