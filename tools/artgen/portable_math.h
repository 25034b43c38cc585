// Sine, cosine and exponential from + - * / alone, so that the generators
// give the same bytes on every machine: the libm of one system may round a
// last bit differently from another's, and one such bit can change a pixel
// or a sample. std::floor, std::ldexp and std::sqrt are exact everywhere.
#pragma once
#include <cmath>

namespace portable {

inline constexpr double kPi = 3.14159265358979323846;

// Sine of x in radians; the series is accurate to about 1e-12 on [-pi/2, pi/2].
inline double Sin(double x) {
  x -= 2 * kPi * std::floor(x / (2 * kPi) + 0.5);  // now in [-pi, pi]
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const double x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n <= 8; ++n) {
    term *= -x2 / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

inline double Cos(double x) { return Sin(x + kPi / 2); }

// e to the x, for the envelopes of the sounds and the falloff of the glows.
inline double Exp(double x) {
  constexpr double kLn2 = 0.69314718055994530942;
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = x - k * kLn2;  // |r| <= ln 2 / 2
  double term = 1, sum = 1;
  for (int n = 1; n <= 14; ++n) {
    term *= r / n;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Smooth step from 0 at edge0 to 1 at edge1.
inline double SmoothStep(double edge0, double edge1, double v) {
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace portable
