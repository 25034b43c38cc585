// A picture being drawn: pixels of straight-alpha colour in doubles, 0..255
// a channel and 0..1 coverage, composited with the usual "over" rule. Shapes
// are drawn by sampling them on a fine grid inside each pixel, so every edge
// is anti-aliased against whatever lies below it.
#pragma once
#include <functional>
#include <vector>

struct Rgb {
  double r, g, b;  // 0..255
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

Rgb Mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1
Rgb Scale(Rgb c, double factor);

struct Pixel {
  Rgb colour;
  double alpha;  // 0 transparent .. 1 opaque
};

struct Artboard {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row-major, row 0 at the top
};

Artboard MakeArtboard(int width, int height, Rgb background, double alpha = 1.0);
Pixel& At(Artboard& art, int x, int y);
const Pixel& At(const Artboard& art, int x, int y);
void Composite(Pixel& below, Rgb colour, double alpha);

// What a shape shows at a point of the picture (pixel units, x right, y
// down, pixel (i, j) covering [i, i+1) x [j, j+1)): its colour and coverage.
using Shader = std::function<Pixel(double x, double y)>;

// Draws the shader over the pixels of the box [left, right) x [top, bottom),
// averaging grid x grid samples in every pixel.
void Paint(Artboard& art, int left, int top, int right, int bottom, const Shader& shader,
           int grid = 6);

// Copies src onto dst with its top-left corner at (x, y), scaled up by an
// integer factor with nearest-neighbour pixels.
void Blit(Artboard& dst, const Artboard& src, int x, int y, int scale = 1);

// The picture as 8-bit channels, flattened onto white where it is not opaque.
struct Rgb8 {
  unsigned char r, g, b;
  bool operator==(const Rgb8&) const = default;
};
std::vector<Rgb8> Flatten(const Artboard& art);
