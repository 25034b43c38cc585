/*
 * Lays text out as stroke segments and colours each point by its distance to the nearest one. Both
 * functions shape the text in font units, place it in pixels and hand Paint a shader over a
 * rectangle around the ink. The title version works its scale out from the box, while the label
 * version takes it from the cap height.
 */
#include "tools/artgen/lettering.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/portable_math.h"
#include "tools/artgen/stroke_font.h"

using portable::Clamp01;
using portable::SmoothStep;

double DrawLettering(Artboard& art, std::string_view text, Box box, const LetteringStyle& style) {
  const TextShape shape = ShapeText(text, style.letterGap);
  const double margin = style.outlineWidth + 1.0;  // outline and shadow stay inside the box
  // Strokes have thickness around their centre lines, so half a weight sticks out on each side of
  // the line of text, and likewise above and below.
  const double inkWidth = shape.width + style.weight;
  const double inkHeight = 10 + (shape.descends ? 3 : 0) + style.weight;
  const double scale = std::min((box.right - box.left - 2 * margin) / inkWidth,
                                (box.bottom - box.top - 2 * margin) / inkHeight);
  const double left = (box.left + box.right - shape.width * scale) / 2;
  // The ink starts half a stroke above the cap line, so the cap line sits that much below the top
  // of the centred block.
  const double capTop = (box.top + box.bottom - inkHeight * scale) / 2 + style.weight / 2 * scale;
  const double baseline = capTop + 10 * scale;
  const std::vector<Segment> strokes = PlaceText(shape, left, baseline, scale);
  const double half = style.weight / 2 * scale;
  const double outer = half + style.outlineWidth;
  const auto shader = [&](double x, double y) -> Pixel {
    const double d = StrokeDistance(strokes, x, y);
    if (d < outer) {
      const double t = Clamp01((y - capTop) / (baseline - capTop));
      const Rgb fill = Mix(style.top, style.bottom, t);
      // A thin lighter line along the upper half of each stroke gives it a gloss.
      const double gloss = (1 - SmoothStep(0.0, half * 0.55, d)) * (1 - t) * 0.5;
      const Rgb body = Mix(fill, kWhite, gloss);
      // The fill turns into the outline over 0.7 pixels around the stroke's edge, which avoids a
      // hard step.
      return {Mix(body, style.outline, SmoothStep(half - 0.35, half + 0.35, d)), 1};
    }
    // Measuring from one pixel up and left moves the shadow one pixel down and right. It is tested
    // after the body, so it never covers the letters.
    const double shadowDistance = StrokeDistance(strokes, x - 1, y - 1);
    if (shadowDistance < outer) return {kBlack, style.shadow};
    return {kWhite, 0};
  };
  Paint(art, static_cast<int>(box.left), static_cast<int>(box.top),
        static_cast<int>(std::ceil(box.right)), static_cast<int>(std::ceil(box.bottom)), shader, 5);
  return scale;
}

double DrawLabel(Artboard& art, std::string_view text, double x, double baseline, double capHeight,
                 Rgb ink) {
  const TextShape shape = ShapeText(text, 3.0);
  const double scale = capHeight / 10;
  const std::vector<Segment> strokes = PlaceText(shape, x, baseline, scale);
  // Half the stroke width: 0.77 pixels at a cap height of 11, and never under 0.7, so small labels
  // stay legible.
  const double half = std::max(0.7, capHeight * 0.07);
  const auto shader = [&](double px, double py) -> Pixel {
    return StrokeDistance(strokes, px, py) < half ? Pixel{ink, 1} : Pixel{kWhite, 0};
  };
  const int top = static_cast<int>(baseline - capHeight - half - 1);
  const int bottom = static_cast<int>(std::ceil(baseline + capHeight * 0.3 + half + 1));
  Paint(art, static_cast<int>(x - half - 1), top,
        static_cast<int>(std::ceil(x + shape.width * scale + half + 1)), bottom, shader, 4);
  return shape.width * scale + 2 * half;
}
