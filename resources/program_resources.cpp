#include "resources/program_resources.h"

#include <vector>

#include "resources/resource_parts.h"

std::span<const ResourceEntry> ProgramResources() {
  // Joined once, on the first call, before the program starts playing.
  static const std::vector<ResourceEntry> table = [] {
    std::vector<ResourceEntry> all;
    for (std::span<const ResourceEntry> part :
         {BitmapResources(), IconResources(), SoundResources(), UiResources()})
      all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return table;
}
