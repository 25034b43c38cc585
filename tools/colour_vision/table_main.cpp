// colour_vision: how far apart the colourful bubbles look to players with
// normal colour vision and with each of the three dichromacies, measured
// on the pixels of the built sheets.
//
//   colour_vision                      the sheets the program carries
//   colour_vision DIR                  DIR/BUBBLESET_COLOR.bmp and DIR/BUBBLEPULSESET_COLOR.bmp
//                                      (a folder the artwork generator drew into)
//   colour_vision --picture OUT.png DIR
//                                      one board in the four visions, DIR's sheet
//                                      above the carried one
//
// The table gives, for each kind of bubble, the smallest CIEDE2000 distance
// between two colours and which two, and the smallest distance of a colour
// from the white board; a line of the bubbles' measured colours follows.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "resources/program_resources.h"
#include "tests/support/embedded_files.h"
#include "tools/colour_vision/board_picture.h"
#include "tools/colour_vision/sheet_colours.h"

namespace {

struct Sheets {
  std::vector<uint8_t> spriteFile, pulseFile;  // empty: the embedded sheet
  std::optional<BitmapView> sprite, pulse;
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Open(Sheets& sheets, const char* dir) {
  if (dir) {
    sheets.spriteFile = ReadFile(std::string(dir) + "/BUBBLESET_COLOR.bmp");
    sheets.pulseFile = ReadFile(std::string(dir) + "/BUBBLEPULSESET_COLOR.bmp");
    sheets.sprite = BitmapView::Open(sheets.spriteFile);
    sheets.pulse = BitmapView::Open(sheets.pulseFile);
  } else {
    sheets.sprite = BitmapView::Open(FindEmbedded(RT_BITMAP, "BUBBLESET_COLOR"));
    sheets.pulse = BitmapView::Open(FindEmbedded(RT_BITMAP, "BUBBLEPULSESET_COLOR"));
  }
  const bool ok = sheets.sprite && sheets.pulse && sheets.sprite->width >= 100 &&
                  sheets.sprite->height >= 74 && sheets.pulse->width >= 60 &&
                  sheets.pulse->height >= 100;
  if (!ok)
    std::fprintf(stderr, "colour_vision: no colourful sheets in %s\n", dir ? dir : "the program");
  return ok;
}

PixelAt Pixels(const BitmapView& view) {
  return [&view](int x, int y) {
    const Colour c = view.At(x, y);
    return Srgb8{static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)};
  };
}

std::string Cell(const Nearest& n) {
  char text[64];
  if (n.other < 0) std::snprintf(text, sizeof text, "%.1f (%s)", n.distance, kHueNames[n.one]);
  else
    std::snprintf(text, sizeof text, "%.1f (%s/%s)", n.distance, kHueNames[n.one],
                  kHueNames[n.other]);
  return text;
}

void PrintRow(const char* what, const std::array<Srgb8, kHueCount>& colours) {
  std::printf("| %s |", what);
  for (Vision v : kVisions) std::printf(" %s |", Cell(NearestPair(v, colours)).c_str());
  std::printf("\n");
}

void PrintTable(const Sheets& sheets) {
  std::printf("| nearest two | normal | protanopia | deuteranopia | tritanopia |\n");
  std::printf("|---|---|---|---|---|\n");
  const PixelAt sprite = Pixels(*sheets.sprite), pulse = Pixels(*sheets.pulse);
  std::array<Srgb8, kHueCount> board{};
  for (const TileRow& row : kSpriteRows) {
    PrintRow(row.what, RowColours(sprite, row));
    if (&row == &kSpriteRows[0]) board = RowColours(sprite, row);
  }
  for (const TileRow& row : kPulseRows) PrintRow(row.what, RowColours(pulse, row));
  std::printf("| bubbles from the white board |");
  for (Vision v : kVisions) std::printf(" %s |", Cell(NearestToWhite(v, board)).c_str());
  std::printf("\n\nbubbles, 18 pixels, as measured:");
  for (int c = 0; c < kHueCount; ++c)
    std::printf(" %s %d,%d,%d", kHueNames[c], board[c].r, board[c].g, board[c].b);
  std::printf("\n");
}

int WritePicture(const char* path, const Sheets& before, const Sheets& after) {
  const LabelledSheet rows[] = {{"BEFORE", Pixels(*before.sprite)},
                                {"AFTER", Pixels(*after.sprite)}};
  const Artboard picture = BoardPicture(rows);
  std::vector<uint32_t> pixels;
  for (const Rgb8& p : Flatten(picture)) pixels.push_back(uint32_t{p.r} << 16 | p.g << 8 | p.b);
  if (!WritePngFile(path, picture.width, picture.height, picture.width, pixels)) {
    std::fprintf(stderr, "colour_vision: cannot write %s\n", path);
    return 1;
  }
  std::printf("%s: %d x %d\n", path, picture.width, picture.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc > 2 && !(argc == 4 && first == "--picture")) {
    std::fprintf(stderr, "usage: %s [DIR] | --picture OUT.png DIR\n", argv[0]);
    return 2;
  }
  Sheets carried, given;
  if (!Open(carried, nullptr)) return 1;
  if (argc == 4) return Open(given, argv[3]) ? WritePicture(argv[2], given, carried) : 1;
  if (argc == 2) {
    if (!Open(given, argv[1])) return 1;
    PrintTable(given);
    return 0;
  }
  PrintTable(carried);
  return 0;
}
