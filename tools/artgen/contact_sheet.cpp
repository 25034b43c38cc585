#include "tools/artgen/contact_sheet.h"

#include <algorithm>

#include "tools/artgen/lettering.h"

Artboard ContactSheet(std::span<const Labelled> pictures, int scale) {
  constexpr int kPageWidth = 1240, kGap = 24, kLabel = 22;
  // First place every picture in rows, then draw them on a page of the right height.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, rowHeight = 0;
  Artboard scratch = MakeArtboard(kPageWidth, kLabel, {0, 0, 0});  // measures the labels
  for (const Labelled& p : pictures) {
    // A picture narrower than its label (a small icon) takes the label's width.
    const int labelWidth = static_cast<int>(DrawLabel(scratch, p.label, 0, 12, 11, {0, 0, 0})) + 1;
    const int w = std::max(p.picture.width * scale, labelWidth),
              h = p.picture.height * scale + kLabel;
    if (x + w + kGap > kPageWidth && x > kGap) x = kGap, y += rowHeight + kGap, rowHeight = 0;
    places.push_back({x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  Artboard page = MakeArtboard(kPageWidth, y + rowHeight + kGap, {222, 226, 232});
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Artboard& picture = pictures[i].picture;
    DrawLabel(page, pictures[i].label, places[i].x, places[i].y + 12, 11, {40, 44, 56});
    // A checkerboard behind shows where a picture is transparent.
    const int top = places[i].y + kLabel;
    for (int j = 0; j < picture.height * scale; ++j)
      for (int k = 0; k < picture.width * scale; ++k)
        At(page, places[i].x + k, top + j) = {
            ((j / 8 + k / 8) % 2) ? Rgb{200, 200, 200} : Rgb{240, 240, 240}, 1};
    Blit(page, picture, places[i].x, top, scale);
  }
  return page;
}
