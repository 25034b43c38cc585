/*
 * Counts how often each distinct colour occurs, then either takes those colours as the palette or
 * splits them into boxes and averages each box. Every distinct colour is matched to its nearest
 * palette entry once, and the pixels are then turned into indices through that lookup. The
 * arithmetic is in integers and ties are settled by order, so equal pixels give an equal result.
 */
#include "tools/artgen/palette.h"

#include <algorithm>
#include <map>

namespace {

struct Entry {
  Rgb8 colour;
  int count;  // pixels of this colour
};

// Red is in the high bits, so a map on this key runs through the colours by red, then green, then
// blue.
uint32_t Key(Rgb8 c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

int ChannelOf(Rgb8 c, int axis) { return axis == 0 ? c.r : (axis == 1 ? c.g : c.b); }

using Box = std::vector<Entry>;

// The widest channel of a box and its extent.
std::pair<int, int> WidestAxis(const Box& box) {
  int best = 0, bestRange = -1;
  for (int axis = 0; axis < 3; ++axis) {
    int lo = 255, hi = 0;
    for (const Entry& e : box) {
      lo = std::min(lo, ChannelOf(e.colour, axis));
      hi = std::max(hi, ChannelOf(e.colour, axis));
    }
    // The strict comparison leaves a tie with the earlier channel.
    if (hi - lo > bestRange) best = axis, bestRange = hi - lo;
  }
  return {best, bestRange};
}

// Splits the box at the pixel-weighted median of its widest channel.
std::pair<Box, Box> Split(Box box, int axis) {
  // A stable sort keeps colours with equal channel values in their former order, so the cut falls
  // in the same place on every standard library.
  std::stable_sort(box.begin(), box.end(), [axis](const Entry& a, const Entry& b) {
    return ChannelOf(a.colour, axis) < ChannelOf(b.colour, axis);
  });
  long total = 0;
  for (const Entry& e : box) total += e.count;
  long run = 0;
  // Starting at 1 and capping at size - 1 leaves both halves non-empty, provided the box has two
  // entries or more. Counts 1, 5, 2 are cut after the second entry, where 2 * 6 reaches the total
  // 8. Counts 1, 1, 8 run off the end and are capped to a cut at 2.
  size_t cut = 1;
  for (; cut < box.size(); ++cut) {
    run += box[cut - 1].count;
    if (2 * run >= total) break;
  }
  cut = std::min(cut, box.size() - 1);
  return {Box(box.begin(), box.begin() + static_cast<long>(cut)),
          Box(box.begin() + static_cast<long>(cut), box.end())};
}

// The pixel-weighted average, with n / 2 added to round to nearest: a sum of 5 over 2 pixels gives
// 3. The box must not be empty, or n is zero.
Rgb8 Mean(const Box& box) {
  long r = 0, g = 0, b = 0, n = 0;
  for (const Entry& e : box)
    r += e.colour.r * e.count, g += e.colour.g * e.count, b += e.colour.b * e.count, n += e.count;
  return {static_cast<unsigned char>((r + n / 2) / n), static_cast<unsigned char>((g + n / 2) / n),
          static_cast<unsigned char>((b + n / 2) / n)};
}

std::vector<Rgb8> MedianCut(const std::vector<Entry>& colours, size_t wanted) {
  std::vector<Box> boxes{Box(colours)};
  while (boxes.size() < wanted) {
    // Split the box whose widest channel spans most, weighted by its pixels.
    long bestScore = 0;
    // An index past the end means no box can be split, which happens once each holds a single
    // colour.
    size_t best = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].size() < 2) continue;
      long pixels = 0;
      for (const Entry& e : boxes[i]) pixels += e.count;
      // The added 64 keeps small boxes of varied colour in the running: range 100 over 10 pixels
      // scores 7400 and beats range 20 over 300 pixels at 7280.
      const long score = WidestAxis(boxes[i]).second * (pixels + 64);
      if (score > bestScore) bestScore = score, best = i;
    }
    if (best == boxes.size()) break;
    auto [low, high] = Split(boxes[best], WidestAxis(boxes[best]).first);
    boxes[best] = std::move(low);
    boxes.push_back(std::move(high));
  }
  std::vector<Rgb8> palette;
  for (const Box& box : boxes) palette.push_back(Mean(box));
  return palette;
}

uint8_t Nearest(const std::vector<Rgb8>& palette, Rgb8 c) {
  long best = -1;
  uint8_t index = 0;
  for (size_t i = 0; i < palette.size(); ++i) {
    const long dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    // A squared distance in which green differences weigh most and blue least. On a tie the lower
    // index stays.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (best < 0 || d < best) best = d, index = static_cast<uint8_t>(i);
  }
  return index;
}

}  // namespace

IndexedPicture ReduceColours(const std::vector<Rgb8>& pixels) {
  std::map<uint32_t, Entry> counted;  // ordered, so the result never depends on hashing
  for (Rgb8 c : pixels) {
    // An existing entry is left alone and a new one starts at 0, so the increment below serves
    // both cases.
    auto [it, added] = counted.try_emplace(Key(c), Entry{c, 0});
    ++it->second.count;
  }
  IndexedPicture out;
  if (counted.size() <= 256) {
    for (const auto& [key, e] : counted) out.palette.push_back(e.colour);
  } else {
    const Rgb8 white{255, 255, 255}, black{0, 0, 0};
    std::vector<Entry> rest;
    for (const auto& [key, e] : counted)
      if (!(e.colour == white) && !(e.colour == black)) rest.push_back(e);
    // 254 averaged colours plus black and white fill the 256 entries. More than 256 distinct
    // colours less these two leave at least 255, so MedianCut never starts from an empty box.
    out.palette = MedianCut(rest, 254);
    out.palette.push_back(black);
    out.palette.push_back(white);
  }
  std::map<uint32_t, uint8_t> lookup;
  // A colour that is itself in the palette has distance 0 and finds its own entry, which is what
  // keeps small palettes exact.
  for (const auto& [key, e] : counted) lookup[key] = Nearest(out.palette, e.colour);
  for (Rgb8 c : pixels) out.indices.push_back(lookup[Key(c)]);
  return out;
}
