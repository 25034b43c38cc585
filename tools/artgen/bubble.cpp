#include "tools/artgen/bubble.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "resources/bubble_hues.h"
#include "tools/artgen/portable_math.h"

using portable::Clamp01;
using portable::SmoothStep;

namespace {

static_assert(kColourCount == kBubbleHueCount);

constexpr Rgb kGrayBody{168, 168, 168};
constexpr Rgb kGrayInk{40, 40, 40};

// Distance from the centre in pixels, folded so that patterns sit
// symmetrically about a centre that lies on a pixel corner.
int FoldedCell(double offset) {
  const int cell = static_cast<int>(std::floor(offset));
  return cell >= 0 ? cell : -cell - 1;
}

// How much of the grayscale pattern covers a point, 0..1. (dx, dy) are
// pixel offsets from the centre, (u, v) the same in radii.
double PatternInk(int colour, double dx, double dy, double u, double v) {
  switch (colour) {
    case 0:  // a dot
      return 1 - SmoothStep(0.36, 0.46, std::sqrt(u * u + v * v));
    case 1:  // a stipple: every other pixel
      return (FoldedCell(dx) + FoldedCell(dy)) % 2 == 0 ? 0.55 : 0.0;
    case 3:  // a lattice of one-pixel lines, three pixels apart
      return (FoldedCell(dx) % 3 == 1 || FoldedCell(dy) % 3 == 1) ? 0.75 : 0.0;
    case 4:  // a band across the middle
      return 1 - SmoothStep(0.26, 0.34, std::fabs(v));
    default:  // plain
      return 0;
  }
}

// Lit sphere: body colour from dark at the lower right to light at the
// upper left, a darker rim that keeps the outline crisp on white, a soft
// reflected light along the lower right edge and a glossy highlight.
Rgb ShadeSphere(Rgb body, double u, double v) {
  const double d2 = u * u + v * v;
  const double d = std::sqrt(d2);
  const double nz = std::sqrt(std::fmax(0, 1 - d2));
  constexpr double lx = -0.42, ly = -0.52, lz = 0.744;  // toward the light, unit length
  const double diffuse = Clamp01(u * lx + v * ly + nz * lz);
  const Rgb dark = Scale(body, 0.50);
  const Rgb light = Mix(body, kWhite, 0.45);
  Rgb c = diffuse < 0.75 ? Mix(dark, body, SmoothStep(0.0, 0.75, diffuse))
                         : Mix(body, light, SmoothStep(0.75, 1.0, diffuse));
  const double bounce = SmoothStep(0.55, 0.95, d) * Clamp01((u + v) * 0.75);
  c = Mix(c, Mix(body, kWhite, 0.25), bounce * 0.55);
  c = Mix(c, Scale(body, 0.42), SmoothStep(0.78, 1.0, d) * 0.8);
  const double hx = u + 0.36, hy = v + 0.40;
  const double gloss = 1 - SmoothStep(0.10, 0.30, std::sqrt(hx * hx * 0.8 + hy * hy * 1.25));
  return Mix(c, kWhite, gloss * 0.92);
}

}  // namespace

Rgb BubbleHue(int colour) {
  assert(colour >= 0 && colour < kColourCount);
  const BubbleRgb hue = kBubbleHues[colour];
  return {double(hue.r), double(hue.g), double(hue.b)};
}

void DrawBubble(Artboard& art, double cx, double cy, double diameter, int colour, BubbleLook look) {
  const double r = diameter / 2;
  const Rgb body = look == BubbleLook::Colour ? BubbleHue(colour) : kGrayBody;
  const auto shader = [=](double x, double y) -> Pixel {
    const double dx = x - cx, dy = y - cy, u = dx / r, v = dy / r;
    if (u * u + v * v >= 1) return {kWhite, 0};
    Rgb c = ShadeSphere(body, u, v);
    if (look == BubbleLook::Gray) {
      const double ink = PatternInk(colour, dx, dy, u, v);
      c = Mix(c, Mix(kGrayInk, c, 0.25), ink);
    }
    return {c, 1};
  };
  Paint(art, static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
        static_cast<int>(std::ceil(cx + r)), static_cast<int>(std::ceil(cy + r)), shader, 8);
}

namespace {

// Whether (x, y) lies inside the polygon, by the even-odd rule.
bool Inside(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
    if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
      in = !in;
  }
  return in;
}

// Distance from (x, y) to the polygon's outline.
double EdgeDistance(const std::vector<double>& xs, const std::vector<double>& ys, double x,
                    double y) {
  double best = 1e9;
  for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
    const double ex = xs[i] - xs[j], ey = ys[i] - ys[j];
    const double t = Clamp01(((x - xs[j]) * ex + (y - ys[j]) * ey) / (ex * ex + ey * ey));
    const double px = xs[j] + t * ex - x, py = ys[j] + t * ey - y;
    best = std::fmin(best, std::sqrt(px * px + py * py));
  }
  return best;
}

}  // namespace

void DrawStar(Artboard& art, double cx, double cy, const StarStyle& s) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 2 * s.points; ++i) {
    const double a = s.turn + portable::kPi * i / s.points - portable::kPi / 2;
    const double radius = i % 2 == 0 ? s.outerRadius : s.innerRadius;
    xs.push_back(cx + radius * portable::Cos(a));
    ys.push_back(cy + radius * portable::Sin(a));
  }
  const auto shader = [&](double x, double y) -> Pixel {
    if (!Inside(xs, ys, x, y)) return {kWhite, 0};
    const double dx = x - cx, dy = y - cy;
    const double t = Clamp01(std::sqrt(dx * dx + dy * dy) / s.outerRadius);
    const Rgb fill = Mix(s.centre, s.rim, SmoothStep(0.0, 0.9, t));
    return {Mix(s.edge, fill, SmoothStep(0.45, 1.1, EdgeDistance(xs, ys, x, y))), 1};
  };
  const double r = s.outerRadius;
  Paint(art, static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
        static_cast<int>(std::ceil(cx + r)), static_cast<int>(std::ceil(cy + r)), shader, 8);
}

void DrawBurstStar(Artboard& art, double cx, double cy, int colour, BubbleLook look) {
  if (look == BubbleLook::Gray) {
    DrawStar(art, cx, cy, {7.0, 2.6, 5, 0, kBlack, kBlack, kBlack});
    return;
  }
  // A chunky six-rayed star with a light heart.
  const Rgb hue = BubbleHue(colour);
  DrawStar(art, cx, cy, {7.0, 3.6, 6, 0, Mix(hue, kWhite, 0.5), hue, Scale(hue, 0.7)});
}

void DrawBurstGlow(Artboard& art, double cx, double cy, int colour, BubbleLook look) {
  if (look == BubbleLook::Gray) {
    DrawStar(art, cx + 1, cy + 1, {8.5, 3.4, 5, portable::kPi / 5, kBlack, kBlack, kBlack});
    return;
  }
  const Rgb hue = BubbleHue(colour);
  // A soft halo out to the tile's edge, brightest in a ring, with a white heart.
  const auto halo = [=](double x, double y) -> Pixel {
    const double dx = x - cx, dy = y - cy;
    const double d = std::sqrt(dx * dx + dy * dy) / 10;
    if (d >= 1) return {kWhite, 0};
    const double ring = portable::Exp(-(d - 0.55) * (d - 0.55) / 0.045);
    const double fade = 1 - SmoothStep(0.6, 1.0, d);
    const Rgb c = Mix(Mix(hue, kWhite, 0.4), hue, Clamp01(ring));
    return {Mix(kWhite, c, Clamp01(0.5 + 0.5 * ring) * fade), 1};
  };
  Paint(art, static_cast<int>(cx - 10), static_cast<int>(cy - 10), static_cast<int>(cx + 10),
        static_cast<int>(cy + 10), halo, 8);
  DrawStar(art, cx, cy,
           {9.2, 2.2, 4, portable::kPi / 4, kWhite, Mix(hue, kWhite, 0.3), Mix(hue, kWhite, 0.3)});
  DrawStar(art, cx, cy, {6.0, 1.8, 4, 0, kWhite, Mix(hue, kWhite, 0.5), Mix(hue, kWhite, 0.5)});
}
