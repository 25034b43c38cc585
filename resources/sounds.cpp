// The built-in sounds, synthesized by vededuda_soundgen at build time.
#include "embedded_sounds.h"
#include "resources/resource_parts.h"

std::span<const ResourceEntry> SoundResources() {
  static const auto entries = EntriesOfType(u"WAVE", embedded_sounds::files);
  return entries;
}
