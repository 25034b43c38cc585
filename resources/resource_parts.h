// The parts the program's resource table is made of, each a constant table
// in a source file of its own; ProgramResources joins them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/resources.h"

// One entry of a part. A numbered type or name (MAKEINTRESOURCEW) is a
// pointer that a constant table cannot hold, so a part keeps the variable
// that holds its type (RT_BITMAP, ...) and the number of a numbered name,
// and the entry is made of them when the parts are joined.
struct PartEntry {
  const LPCWSTR* type;
  LPCWSTR name;      // null: the name is `number`
  uintptr_t number;  // a numbered name
  const void* data;
  size_t size;
};

std::span<const PartEntry> BitmapResources();  // RT_BITMAP, whole BMP files
std::span<const PartEntry> IconResources();    // RT_ICON 1, the window's icon as an ICO file
std::span<const PartEntry> SoundResources();   // type u"WAVE", whole RIFF files
std::span<const PartEntry> UiResources();      // dialogs, menus, menu bars, strings

// Turns a generated list of embedded files into entries of one type.
template <typename File, size_t N>
constexpr std::array<PartEntry, N> EntriesOfType(const LPCWSTR& type, const File (&files)[N]) {
  std::array<PartEntry, N> entries{};
  for (size_t i = 0; i < N; ++i)
    entries[i] = {&type, files[i].name, 0, files[i].data, files[i].size};
  return entries;
}
