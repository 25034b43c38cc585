#include "resources/program_resources.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "resources/resource_parts.h"

namespace {

constexpr size_t kMostEntries = 64;  // room for the parts, with some to spare
std::array<ResourceEntry, kMostEntries> table{};
size_t entries = 0;

}  // namespace

// Joined on the first call, before the program starts playing: the
// resource types are made with the program's statics.
std::span<const ResourceEntry> ProgramResources() {
  if (entries == 0) {
    for (std::span<const PartEntry> part :
         {BitmapResources(), IconResources(), SoundResources(), UiResources()}) {
      for (const PartEntry& e : part) {
        assert(entries < table.size() && "the parts outgrew the table");
        table[entries++] = {*e.type, e.name ? e.name : MAKEINTRESOURCEW(e.number), e.data, e.size};
      }
    }
  }
  return {table.data(), entries};
}
