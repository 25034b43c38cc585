/*
 * Turns 8-bit sRGB colours into perceived distances. Distance runs the whole chain: Simulate
 * decodes both colours to linear light, applies the vision's matrix and encodes the results to 8
 * bits again, ToLab converts them, and DeltaE2000 compares them. The matrices and names are
 * indexed by the numeric value of Vision, so their order must follow the enum. Nothing is kept
 * between calls.
 */
#include "tools/colour_vision/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear sRGB.
// clang-format off
constexpr Matrix kSimulations[] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{ 0.152286, 1.052583, -0.204868}, { 0.114503, 0.786281,  0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{ 0.367322, 0.860646, -0.227968}, { 0.280085, 0.672501,  0.047413}, {-0.011820,  0.042940, 0.968881}}},
    {{{ 1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, { 0.004733,  0.691367, 0.303900}}},
};
// Linear sRGB to CIE XYZ, D65 (IEC 61966-2-1).
constexpr Matrix kToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}}};
// clang-format on

std::array<double, 3> Times(const Matrix& m, const std::array<double, 3>& v) {
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  // Near black the curve is a straight line: channel 10 (0.039) is divided, channel 11 (0.043)
  // takes the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Encoded(double linear) {
  // A simulation can leave 0..1: pure red under protanopia gives blue -0.0039, which unclamped
  // would round to -13 and wrap to 243 in the cast.
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(v * 255));
}

std::array<double, 3> LinearOf(Srgb8 c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

// The Lab companding function.
double LabF(double t) {
  constexpr double d = 6.0 / 29;
  // Both branches give 6/29 at the threshold, so the curve has no jump there.
  return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The hue angle in degrees, 0..360; 0 for a neutral colour.
double HueAngle(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  // atan2 answers in -180..180, so -90 becomes 270.
  return h < 0 ? h + 360 : h;
}

double Pow7(double x) { return x * x * x * x * x * x * x; }

}  // namespace

const char* VisionName(Vision vision) {
  constexpr const char* kNames[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
  return kNames[static_cast<int>(vision)];
}

Srgb8 Simulate(Vision vision, Srgb8 colour) {
  // Normal vision has the identity matrix and needs no case of its own.
  const auto seen = Times(kSimulations[static_cast<int>(vision)], LinearOf(colour));
  return {Encoded(seen[0]), Encoded(seen[1]), Encoded(seen[2])};
}

Lab ToLab(Srgb8 colour) {
  // The white point is the matrix's image of white, so white is L 100, a = b = 0.
  const auto xyz = Times(kToXyz, LinearOf(colour));
  const auto white = Times(kToXyz, {1, 1, 1});
  const double fx = LabF(xyz[0] / white[0]);
  const double fy = LabF(xyz[1] / white[1]);
  const double fz = LabF(xyz[2] / white[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal (2005), equations 2 to 22.
double DeltaE2000(const Lab& one, const Lab& two) {
  const double meanChroma = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
  // Stretches a for colours of low chroma: g nears 0.5 for grays, is about 0.15 at a mean chroma
  // of 25 and fades towards 0 beyond.
  const double g = 0.5 * (1 - std::sqrt(Pow7(meanChroma) / (Pow7(meanChroma) + Pow7(25))));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
  const double h1 = HueAngle(a1, one.b), h2 = HueAngle(a2, two.b);

  const double dL = two.l - one.l;
  const double dC = c2 - c1;
  double dh = 0;
  // A gray has no hue, so its hue difference stays 0. Otherwise the shorter way round counts: from
  // 350 to 10 is -340, which becomes 20.
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  // Turns the angle into a length comparable with dC; the same angle weighs more between stronger
  // colours.
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

  const double meanL = (one.l + two.l) / 2;
  const double meanC = (c1 + c2) / 2;
  double meanH = h1 + h2;
  // The mean lies on the shorter arc: 300 and 20 give 340, and 350 and 10 give 0. With a gray the
  // sum stands, which is the other colour's hue because HueAngle gives a gray 0.
  if (c1 * c2 != 0) {
    if (std::fabs(h1 - h2) <= 180) meanH = (h1 + h2) / 2;
    else if (h1 + h2 < 360) meanH = (h1 + h2 + 360) / 2;
    else meanH = (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                   0.32 * std::cos(Radians(3 * meanH + 6)) -
                   0.20 * std::cos(Radians(4 * meanH - 63));
  // A bell curve around hue 275, in the blues; it drives rt, which couples the chroma and hue
  // differences there.
  const double dTheta = 30 * std::exp(-((meanH - 275) / 25) * ((meanH - 275) / 25));
  const double rc = 2 * std::sqrt(Pow7(meanC) / (Pow7(meanC) + Pow7(25)));
  const double l50 = (meanL - 50) * (meanL - 50);
  // Lightness differences count in full at a mean L of 50 and less towards black or white: at 100
  // the divisor is about 1.75.
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * meanC;
  const double sh = 1 + 0.015 * meanC * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;

  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double Distance(Vision vision, Srgb8 one, Srgb8 two) {
  return DeltaE2000(ToLab(Simulate(vision, one)), ToLab(Simulate(vision, two)));
}
