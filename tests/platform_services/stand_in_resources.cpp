// Used only while the build has no resource area: a table looked up by type
// and name, numbers by value and strings without regard to case.
#include "platform/resources.h"
#include "platform/services/wide_ascii.h"

namespace {

std::span<const ResourceEntry> table;

bool SameKey(LPCWSTR a, LPCWSTR b) {
  if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
  return EqualsIgnoringCase(a, b);
}

}  // namespace

void SetModuleResources(std::span<const ResourceEntry> entries) { table = entries; }

HINSTANCE GetModuleHandleW(LPCWSTR) { return reinterpret_cast<HINSTANCE>(&table); }

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
  for (const ResourceEntry& e : table) {
    if (SameKey(e.type, type) && SameKey(e.name, name)) return &e;
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource ? resource->data : nullptr; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(resource->size) : 0;
}
