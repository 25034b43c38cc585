// The lettering of the artwork: a monoline font of straight and elliptic
// strokes, written in this program and drawn with round ends, so that the
// titles look the same on every machine without any font file.
#pragma once
#include <string_view>
#include <vector>

// A straight piece of a stroke, in pixels of the picture (y down).
struct Segment {
  double x0, y0, x1, y1;
};

// The strokes of a line of text and the box it takes, in font units: the
// capitals stand 10 units tall on the baseline, the small letters 7, and
// descenders reach 3 below. Letters the font lacks are left out.
struct TextShape {
  std::vector<Segment> strokes;  // x right, y up, baseline at 0
  double width;                  // advance of the whole line
  bool descends;                 // some letter goes below the baseline
};
TextShape ShapeText(std::string_view text, double letterGap);

// The strokes placed in a picture: scale pixels a unit, baseline at
// `baseline`, the line's left end at `left`.
std::vector<Segment> PlaceText(const TextShape& shape, double left, double baseline, double scale);

// Distance from a point to the nearest stroke centre line.
double StrokeDistance(const std::vector<Segment>& strokes, double x, double y);
