// Inside the layer only: breaking a text into lines that fit a width, at
// spaces where it can and inside a word only when a word alone is too wide,
// then after a '/' where there is one.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include "platform/utf16.h"
#include "platform/wintypes.h"

struct TextLine {
  size_t start;
  size_t length;
};

// A line of the text it was found in.
constexpr std::u16string_view LineText(std::u16string_view text, TextLine line) {
  return Slice(text, line.start, line.length);
}

// Fills `lines` with as many lines as it holds; returns how many the whole
// text needs. A line break character always ends a line. The width of a
// piece of text is asked of `measure` (pixels), so the rule can be used
// with any font.
using MeasureText = int (*)(void* context, std::u16string_view piece);
size_t WrapText(std::u16string_view text, int width, MeasureText measure, void* context,
                std::span<TextLine> lines);

// The same with the font selected into a DC.
size_t WrapTextOnDC(HDC dc, std::u16string_view text, int width, std::span<TextLine> lines);
