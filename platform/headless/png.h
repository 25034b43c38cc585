// Inside the headless backend: PNG files of 0x00RRGGBB pixels, written
// with stored (uncompressed) deflate blocks, so no compression library is
// needed.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::vector<uint8_t> EncodePng(int width, int height, int stride, std::span<const uint32_t> pixels);
bool WritePngFile(const std::string& path, int width, int height, int stride,
                  std::span<const uint32_t> pixels);
