// Files that tests write: the bytes of a made file, its folder made first.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

// False when the file could not be written whole.
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
