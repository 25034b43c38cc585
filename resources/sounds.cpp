// The built-in sounds, synthesized by vededuda_soundgen at build time.
#include "embedded_sounds.h"
#include "resources/resource_parts.h"

namespace {

constexpr LPCWSTR kWave = u"WAVE";
constexpr auto kEntries = EntriesOfType(kWave, embedded_sounds::files);

}  // namespace

std::span<const PartEntry> SoundResources() { return kEntries; }
