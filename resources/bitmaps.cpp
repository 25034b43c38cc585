// The artwork, drawn by vededuda_artgen at build time.
#include "embedded_bitmaps.h"
#include "resources/resource_parts.h"

std::span<const ResourceEntry> BitmapResources() {
  static const auto entries = EntriesOfType(RT_BITMAP, embedded_bitmaps::files);
  return entries;
}
