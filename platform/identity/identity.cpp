/*
 * Keeps one pointer to the record in use, which starts at a built-in neutral record and returns to
 * it on null, and looks up environment settings under that record's prefix.
 */
#include "platform/identity.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr ProgramIdentity kNeutral{
    .name = "program",
    .dataFolder = "program",
    .helpFolder = "../share/program",
    .sourceHelpFolder = nullptr,
    .title = "Program",
    .appId = "program",
    .settingPrefix = "PROGRAM",
};

const ProgramIdentity* current = &kNeutral;

// Longer than any setting's name the layer reads.
constexpr size_t kSettingNameBytes = 64;

}  // namespace

void UseIdentity(const ProgramIdentity* identity) { current = identity ? identity : &kNeutral; }

const ProgramIdentity& CurrentIdentity() { return *current; }

const char* SettingValue(std::string_view setting) {
  const std::string_view prefix = current->settingPrefix;
  std::array<char, kSettingNameBytes> name{};
  // Equality is refused too, to keep a zero at the end: prefix, underscore and setting may fill 63
  // of the 64 bytes.
  if (prefix.size() + 1 + setting.size() >= name.size()) return nullptr;
  char* end = std::copy(prefix.begin(), prefix.end(), name.begin());
  *end++ = '_';
  std::copy(setting.begin(), setting.end(), end);
  return std::getenv(name.data());
}
