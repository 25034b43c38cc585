/*
 * Builds a picture from double-valued pixels and turns it into bytes only at the end, so stacked
 * layers are not rounded in between. Sampled shapes and copied pictures reach the board through
 * the same blending step. Later layers cover earlier ones, so the order of calls matters.
 */
#include "tools/artgen/artboard.h"

#include <cassert>
#include <cmath>

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

Artboard MakeArtboard(int width, int height, Rgb background, double alpha) {
  return {width, height,
          std::vector<Pixel>(static_cast<size_t>(width * height), {background, alpha})};
}

Pixel& At(Artboard& art, int x, int y) {
  assert(x >= 0 && x < art.width && y >= 0 && y < art.height);
  return art.pixels[static_cast<size_t>(y * art.width + x)];
}

const Pixel& At(const Artboard& art, int x, int y) {
  assert(x >= 0 && x < art.width && y >= 0 && y < art.height);
  return art.pixels[static_cast<size_t>(y * art.width + x)];
}

void Composite(Pixel& below, Rgb colour, double alpha) {
  if (alpha <= 0) return;
  const double out = alpha + below.alpha * (1 - alpha);
  // The old colour's share of the result: half coverage over a half-covered pixel gives out = 0.75
  // and keep = 0.25 / 0.75, a third. The early return avoids 0 / 0 on a transparent pixel.
  const double keep = below.alpha * (1 - alpha) / out;
  below.colour = Mix(colour, below.colour, keep);
  below.alpha = out;
}

void Paint(Artboard& art, int left, int top, int right, int bottom, const Shader& shader,
           int grid) {
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > art.width) right = art.width;
  if (bottom > art.height) bottom = art.height;
  const double step = 1.0 / grid;
  const double samples = grid * grid;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Average premultiplied colour so that a half-covered pixel takes the
      // colour of the covered half only.
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
          const Pixel p = shader(x + (i + 0.5) * step, y + (j + 0.5) * step);
          r += p.colour.r * p.alpha;
          g += p.colour.g * p.alpha;
          b += p.colour.b * p.alpha;
          a += p.alpha;
        }
      }
      // Dividing by a undoes the weighting: with 18 opaque samples of 36, the colour is their mean
      // and the coverage 0.5.
      if (a > 0) Composite(At(art, x, y), {r / a, g / a, b / a}, a / samples);
    }
  }
}

void Blit(Artboard& dst, const Artboard& src, int x, int y, int scale) {
  for (int j = 0; j < src.height * scale; ++j) {
    for (int i = 0; i < src.width * scale; ++i) {
      const int dx = x + i, dy = y + j;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      // Integer division repeats pixels: at scale 3, i = 0, 1 and 2 all read source column 0.
      const Pixel& p = At(src, i / scale, j / scale);
      Composite(At(dst, dx, dy), p.colour, p.alpha);
    }
  }
}

namespace {

unsigned char Channel(double v) {
  // Halves round up, so 127.5 becomes 128; the clamp precedes the cast because converting an
  // out-of-range double is undefined.
  const double rounded = std::floor(v + 0.5);
  return static_cast<unsigned char>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
}

}  // namespace

std::vector<Rgb8> Flatten(const Artboard& art) {
  std::vector<Rgb8> out;
  out.reserve(art.pixels.size());
  for (const Pixel& p : art.pixels) {
    const Rgb c = Mix(kWhite, p.colour, p.alpha);
    out.push_back({Channel(c.r), Channel(c.g), Channel(c.b)});
  }
  return out;
}
