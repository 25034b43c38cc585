// How far apart two colours look, to people with normal colour vision and
// to people with one of the three dichromacies: CIEDE2000 distances between
// sRGB colours, after Machado, Oliveira and Fernandes's (2009) simulation.
#pragma once
#include <array>
#include <cstdint>

struct Srgb8 {
  uint8_t r, g, b;
  bool operator==(const Srgb8&) const = default;
};

struct Lab {
  double l, a, b;
};

// The four ways of seeing the tables are made for, in the order of their
// columns; the three deficiencies at full severity.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};
const char* VisionName(Vision vision);

// The colour as someone with this vision sees it, as the sRGB colour a
// person with normal vision would see the same way: the simulation's matrix
// applied to linear sRGB, each channel clamped to 0..1 and rounded.
Srgb8 Simulate(Vision vision, Srgb8 colour);

// CIE L*a*b* of an sRGB colour, white point D65.
Lab ToLab(Srgb8 colour);

// The CIEDE2000 colour difference, with kL = kC = kH = 1.
double DeltaE2000(const Lab& one, const Lab& two);

// DeltaE2000 of two sRGB colours as seen with the given vision.
double Distance(Vision vision, Srgb8 one, Srgb8 two);
