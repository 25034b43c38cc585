/*
 * Turns text into line segments and measures distances to them, which is all that drawing the
 * lettering needs. Each glyph is a short path string, parsed on use, with its curves cut into
 * straight pieces. ShapeText lines the glyphs up in font units with y up. PlaceText must then
 * convert the result to picture pixels with y down before StrokeDistance is asked about picture
 * points.
 */
#include "tools/artgen/stroke_font.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/artgen/portable_math.h"

namespace {

// One glyph: its advance and its strokes in a small path language, with
// numbers in font units:
//   p x0 y0 x1 y1 ...            a polyline
//   a cx cy rx ry from to        an elliptic arc, angles in degrees,
//                                counter-clockwise from +x with y up
struct Glyph {
  char letter;
  // How far the pen moves before the letter gap is added. Glyphs made of one upright stroke or a
  // dot have 0, as the gap alone separates them from the next letter.
  double advance;
  // A polyline between two equal points, such as "p 0 0 0 0", makes a dot, because strokes have
  // round ends.
  const char* path;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {' ', 4.0, ""},
    {'!', 0.0, "p 0 10 0 4.2 p 0 0 0 0"},
    {'_', 6.0, "p 0 -1.5 6 -1.5"},
    {'.', 0.0, "p 0 0 0 0"},
    {'-', 4.5, "p 0 4 4.5 4"},
    {'0', 6.5, "a 3.25 5 3.25 5 0 360"},
    {'1', 3.5, "p 0 8 2.5 10 2.5 0"},
    {'2', 6.5, "a 3.25 6.75 3.25 3.25 160 -40 p 5.74 4.66 0 0 6.5 0"},
    {'3', 6.5, "a 3.1 7.6 3 2.4 150 -90 a 3.1 2.6 3.3 2.6 90 -150"},
    {'4', 6.5, "p 5 0 5 10 0 3 6.5 3"},
    {'5', 6.5, "p 6 10 1 10 0.6 5.6 a 3.25 3.25 3.25 3.25 135 -150"},
    {'6', 6.5, "a 3.25 3.25 3.25 3.25 0 360 p 0.3 4.4 4.4 10"},
    {'7', 6.5, "p 0 10 6.5 10 2 0"},
    {'8', 6.5, "a 3.25 7.6 2.5 2.4 0 360 a 3.25 2.7 3.25 2.7 0 360"},
    {'9', 6.5, "a 3.25 6.75 3.25 3.25 0 360 p 6.2 5.6 2.1 0"},
    {'A', 7.5, "p 0 0 3.75 10 7.5 0 p 1.3 3.5 6.2 3.5"},
    {'B', 7.0, "p 0 5.2 0 10 4.3 10 a 4.3 7.6 2.4 2.4 90 -90 p 4.3 5.2 0 5.2 0 0 4.5 0 "
               "a 4.5 2.6 2.6 2.6 -90 90 p 4.5 5.2 4.3 5.2"},
    {'C', 8.0, "a 5 5 5 5 48 312"},
    {'D', 8.0, "p 2.8 0 0 0 0 10 2.8 10 a 2.8 5 5.2 5 90 -90"},
    {'E', 6.0, "p 6 10 0 10 0 0 6 0 p 0 5.2 5 5.2"},
    {'F', 6.0, "p 6 10 0 10 0 0 p 0 5.2 5 5.2"},
    {'G', 8.8, "a 5 5 5 5 45 360 p 10 5 5.8 5"},
    {'H', 7.0, "p 0 0 0 10 p 7 0 7 10 p 0 5.2 7 5.2"},
    {'I', 0.0, "p 0 0 0 10"},
    {'J', 5.0, "p 5 10 5 3 a 2.5 3 2.5 3 0 -180"},
    {'K', 6.5, "p 0 0 0 10 p 6.5 10 0 3.5 p 2.3 5.8 6.5 0"},
    {'L', 5.8, "p 0 10 0 0 5.8 0"},
    {'M', 9.0, "p 0 0 0 10 4.5 3 9 10 9 0"},
    {'N', 7.0, "p 0 0 0 10 7 0 7 10"},
    {'O', 10.0, "a 5 5 5 5 0 360"},
    {'P', 6.5, "p 0 0 0 10 3.8 10 a 3.8 7.4 2.6 2.6 90 -90 p 3.8 4.8 0 4.8"},
    {'Q', 10.0, "a 5 5 5 5 0 360 p 6 3 9.6 -0.6"},
    {'R', 6.8, "p 0 0 0 10 3.8 10 a 3.8 7.4 2.6 2.6 90 -90 p 3.8 4.8 0 4.8 p 3.4 4.8 6.8 0"},
    {'S', 6.8, "a 3.4 7.5 3.2 2.5 25 270 a 3.4 2.5 3.4 2.5 90 -155"},
    {'T', 7.0, "p 0 10 7 10 p 3.5 10 3.5 0"},
    {'U', 7.0, "p 0 10 0 3.5 a 3.5 3.5 3.5 3.5 180 360 p 7 3.5 7 10"},
    {'V', 7.5, "p 0 10 3.75 0 7.5 10"},
    {'W', 10.0, "p 0 10 2.5 0 5 7 7.5 0 10 10"},
    {'X', 7.0, "p 0 0 7 10 p 0 10 7 0"},
    {'Y', 7.0, "p 0 10 3.5 5 7 10 p 3.5 5 3.5 0"},
    {'Z', 7.0, "p 0 10 7 10 0 0 7 0"},
    {'a', 6.5, "a 3.25 3.5 3.25 3.5 0 360 p 6.5 7 6.5 0"},
    {'b', 6.5, "p 0 10 0 0 a 3.25 3.5 3.25 3.5 0 360"},
    {'c', 5.8, "a 3.5 3.5 3.5 3.5 50 310"},
    {'d', 6.5, "a 3.25 3.5 3.25 3.5 0 360 p 6.5 10 6.5 0"},
    {'e', 6.5, "p 0.2 3.5 6.5 3.5 a 3.25 3.5 3.25 3.5 0 315"},
    {'g', 6.5, "a 3.25 3.5 3.25 3.5 0 360 p 6.5 7 6.5 -0.6 a 3.25 -0.6 3.25 2.4 0 -165"},
    {'h', 6.5, "p 0 10 0 0 a 3.25 3.8 3.25 3.2 180 0 p 6.5 3.8 6.5 0"},
    {'i', 0.0, "p 0 6.4 0 0 p 0 10.2 0 10.2"},
    {'l', 0.0, "p 0 10 0 0"},
    {'m', 9.6, "p 0 7 0 0 a 2.4 4.6 2.4 2.4 180 0 p 4.8 4.6 4.8 0 a 7.2 4.6 2.4 2.4 180 0 p 9.6 4.6 9.6 0"},
    {'n', 6.5, "p 0 7 0 0 a 3.25 3.8 3.25 3.2 180 0 p 6.5 3.8 6.5 0"},
    {'o', 7.0, "a 3.5 3.5 3.5 3.5 0 360"},
    {'p', 6.5, "p 0 7 0 -3 a 3.25 3.5 3.25 3.5 0 360"},
    {'r', 4.2, "p 0 7 0 0 a 4.2 3.4 4.2 3.6 180 80"},
    {'s', 5.6, "a 2.8 5.25 2.7 1.75 30 270 a 2.8 1.75 2.8 1.75 90 -150"},
    {'t', 4.4, "p 1.4 9.4 1.4 1.6 a 3.4 1.6 2 1.6 180 270 p 0 7 4.4 7"},
    {'u', 6.5, "p 0 7 0 3.3 a 3.25 3.3 3.25 3.3 180 360 p 6.5 7 6.5 0"},
    {'v', 6.0, "p 0 7 3 0 6 7"},
    {'x', 6.0, "p 0 0 6 7 p 0 7 6 0"},
};
// clang-format on

const Glyph* FindGlyph(char letter) {
  // Matches the exact character, so a small letter absent from the table does not fall back to its
  // capital.
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return &g;
  return nullptr;
}

// Reads the path of a glyph into strokes shifted right by `left`.
void AddGlyph(const Glyph& glyph, double left, std::vector<Segment>& out, bool& descends) {
  const char* at = glyph.path;
  char command = 0;
  std::vector<double> numbers;
  // Turns the numbers gathered for the current command into segments. It runs when the next
  // command begins, so it does nothing the first time, when there is no command yet.
  const auto flush = [&] {
    if (command == 'p') {
      // Steps one point at a time, so each point ends one segment and starts the next: the three
      // points 0 0, 3.75 10, 7.5 0 give two segments.
      for (size_t i = 0; i + 3 < numbers.size(); i += 2)
        out.push_back({left + numbers[i], numbers[i + 1], left + numbers[i + 2], numbers[i + 3]});
      for (size_t i = 1; i < numbers.size(); i += 2) descends |= numbers[i] < 0;
    } else if (command == 'a' && numbers.size() == 6) {
      const double cx = left + numbers[0], cy = numbers[1], rx = numbers[2], ry = numbers[3];
      const double from = numbers[4], to = numbers[5];
      // No piece spans more than 7.5 degrees: a full circle takes 48, and the arc from 160 to -40
      // takes 27. When `to` is below `from` the arc runs clockwise.
      const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 7.5));
      double px = 0, py = 0;
      for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * portable::kPi / 180;
        const double x = cx + rx * portable::Cos(a), y = cy + ry * portable::Sin(a);
        // The first point only sets the start, as a segment needs two.
        if (i > 0) out.push_back({px, py, x, y});
        // The margin is for rounding: the bottom of an O lies at 5 - 5 = 0 and may come out a hair
        // below. Counting that as a descender would make DrawLettering reserve three units for
        // nothing.
        descends |= y < -0.5;
        px = x, py = y;
      }
    }
    numbers.clear();
  };
  while (*at) {
    if (*at == 'p' || *at == 'a') {
      flush();
      command = *at++;
    } else if (*at == ' ') {
      ++at;
    } else {
      char* end = nullptr;
      // Whatever is not a command or a space is taken for a number, and `end` tells where it
      // stopped. A path must therefore hold nothing but p, a, spaces and numbers.
      numbers.push_back(std::strtod(at, &end));
      at = end;
    }
  }
  // The last command has no successor to trigger its flush.
  flush();
}

}  // namespace

// Moves a pen along the line and adds each glyph at its position. The final character adds no gap:
// "In" with a gap of 3 is 0 + 3 + 6.5 = 9.5 wide.
TextShape ShapeText(std::string_view text, double letterGap) {
  TextShape shape{{}, 0, false};
  double pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    // A character without a glyph adds neither strokes nor width, not even a gap.
    if (!glyph) continue;
    AddGlyph(*glyph, pen, shape.strokes, shape.descends);
    pen += glyph->advance + (i + 1 < text.size() ? letterGap : 0);
  }
  shape.width = pen;
  return shape;
}

// Subtracting from the baseline flips y: with the baseline at 12 and scale 1.1, a capital's top at
// 10 units lands at 12 - 11 = 1.
std::vector<Segment> PlaceText(const TextShape& shape, double left, double baseline, double scale) {
  std::vector<Segment> out;
  for (const Segment& s : shape.strokes)
    out.push_back({left + s.x0 * scale, baseline - s.y0 * scale, left + s.x1 * scale,
                   baseline - s.y1 * scale});
  return out;
}

double StrokeDistance(const std::vector<Segment>& strokes, double x, double y) {
  // Holds a squared distance, so one square root at the end is enough. With no strokes the result
  // is about 31623, far outside any stroke width in use, so nothing is drawn.
  double best = 1e9;
  for (const Segment& s : strokes) {
    const double ex = s.x1 - s.x0, ey = s.y1 - s.y0;
    const double length2 = ex * ex + ey * ey;
    // The nearest point along the segment, held between its ends, which is what makes stroke ends
    // round. A segment of zero length uses its start point, which avoids a division by zero and
    // gives a round dot.
    const double t =
        length2 > 0 ? portable::Clamp01(((x - s.x0) * ex + (y - s.y0) * ey) / length2) : 0;
    const double dx = s.x0 + t * ex - x, dy = s.y0 + t * ey - y;
    best = std::fmin(best, dx * dx + dy * dy);
  }
  return std::sqrt(best);
}
