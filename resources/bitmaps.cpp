// The artwork, drawn by vededuda_artgen at build time.
#include "embedded_bitmaps.h"
#include "resources/resource_parts.h"

namespace {

constexpr auto kEntries = EntriesOfType(RT_BITMAP, embedded_bitmaps::files);

}  // namespace

std::span<const PartEntry> BitmapResources() { return kEntries; }
