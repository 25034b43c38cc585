// The parts the program's resource table is assembled from. Each part is
// defined in a source file of its own; ProgramResources joins them.
#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "platform/resources.h"

std::span<const ResourceEntry> BitmapResources();  // RT_BITMAP, whole BMP files
std::span<const ResourceEntry> IconResources();    // RT_ICON 1, the window's icon as an ICO file
std::span<const ResourceEntry> SoundResources();   // type u"WAVE", whole RIFF files
std::span<const ResourceEntry> UiResources();      // dialogs, menus, menu bars, strings

// Turns a generated list of embedded files into resource entries of one type.
template <typename File, size_t N>
std::array<ResourceEntry, N> EntriesOfType(LPCWSTR type, const File (&files)[N]) {
  std::array<ResourceEntry, N> entries{};
  for (size_t i = 0; i < N; ++i) entries[i] = {type, files[i].name, files[i].data, files[i].size};
  return entries;
}
