// A plain PNG writer: 8-bit RGB, uncompressed deflate blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// pixels are 0x00RRGGBB, row after row; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> pixels);
