// PNG files, written without a compression library: one zlib stream of
// fixed-Huffman deflate with greedy matching, small for the large flat
// areas of screenshots and artwork. Used by the headless backend's
// screenshots and by the artwork generator's icon and contact sheet.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class PngFormat { Rgb = 3, Rgba = 4 };  // bytes a pixel

// `samples` holds the rows top-down, each width * bytes-a-pixel long; empty
// when the sizes do not fit the samples.
std::vector<uint8_t> EncodePng(int width, int height, PngFormat format,
                               std::span<const uint8_t> samples);
// A surface of 0x00RRGGBB pixels, `stride` pixels a row, as an RGB PNG.
std::vector<uint8_t> EncodePng(int width, int height, int stride, std::span<const uint32_t> pixels);

bool WritePngFile(const std::string& path, std::span<const uint8_t> png);
bool WritePngFile(const std::string& path, int width, int height, int stride,
                  std::span<const uint32_t> pixels);
