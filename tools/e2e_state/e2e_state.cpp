// Prepares and reads the state file of $XDG_DATA_HOME/vededuda through the
// program's own LoadState and SaveState.
//
//   e2e_state write < description   writes the file the description gives
//   e2e_state show                  prints the stored game, the settings and
//                                   the statistics as text
//   e2e_state point COLUMN ROW      prints the logical centre "x y" of a cell
//                                   of the stored game on a 240 x 268 client
//   e2e_state pixel FILE X Y...     prints the colour "rrggbb" of each pixel
//                                   of a window dump made by xwd (24 or 32
//                                   bits a pixel, TrueColor)
//   e2e_state compare A AX AY B BX BY W H [EX EY EW EH]
//                                   prints how many pixels differ between
//                                   the W x H areas at (AX, AY) of dump A
//                                   and at (BX, BY) of dump B, leaving out
//                                   the rectangle E of the area if given
//   e2e_state blocks FILE X Y W H S prints the per cent of the S x S blocks
//                                   tiling the area that are not one colour
//   e2e_state silent-socket PATH    listens at PATH as a compositor that
//                                   accepts every client and never answers,
//                                   until it is killed
//   e2e_state run FILE RRGGBB N     prints "x y" where the first row run of
//                                   at least N pixels of the colour begins,
//                                   from the top; fails when there is none
//
// A description is a list of lines "word values..."; '#' starts a comment.
//   style N           0 Standard, 1 Continuous, 2 Shifter, 3 MegaShift
//   score N           score of the game in progress
//   bursts N
//   guest             a guest game: not counted in the statistics
//   next-style N      style of the next new game
//   intro 0|1  sounds 0|1  confirm 0|1  decimals 0|1  guest-mode 0|1
//   bubble-set N
//   stats STYLE GAMES HIGH TOTAL BIGGEST BURSTS
//   board             then one row a line, '.' empty, '0'..'4' a colour,
//                     up to a line "end"; it makes a game in progress
// Anything not given keeps the value of a first start.
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "records/state_file.h"
#include "resources/program_identity.h"
#include "rules/bubble_set.h"

namespace {

constexpr int kClientWidth = 240;
constexpr int kClientHeight = 268;
constexpr int kHeaderHeight = 16;

int Fail(const std::string& message) {
  std::cerr << "e2e_state: " << message << "\n";
  return 2;
}

// The layout of the board on the main window: the left and top pixel of cell (0, 0).
void Origin(int& x0, int& y0) {
  const int usableBottom = kClientHeight - (Feeds(game.style) ? 20 : 0);
  x0 = (kClientWidth - game.columns * kCellSize) / 2;
  if (x0 < 2) x0 = 2;
  y0 = (usableBottom - game.rows * kCellSize - kHeaderHeight) / 2;
  if (y0 < 2) y0 = 2;
}

void StartFresh() {
  board = Board{};
  game = GameRecord{};
  stats = StatsTable{};
  settings = DefaultSettings();
  status = DefaultStatus();
  for (Cell& cell : board.cells) cell = Cell{kNoColor, 0, 0, 0, 0};
  game.columns = 11;
  game.rows = 12;
  game.cellSize = kCellSize;
  game.colorCount = kColorCount;
  game.seed = 1;
  game.recordStats = 1;
  for (auto& column : game.inflow) {
    for (int k = 0; k < kBoardEdge; ++k) column[k] = k % kColorCount;
  }
}

bool ReadBoard(std::istream& in, std::vector<std::string>& rows) {
  std::string line;
  while (std::getline(in, line)) {
    if (line == "end") break;
    if (line.empty()) continue;
    rows.push_back(line);
  }
  if (rows.empty() || rows.size() > kBoardEdge) return false;
  for (const std::string& row : rows) {
    if (row.size() != rows[0].size() || row.size() > kBoardEdge) return false;
    for (char c : row) {
      if (c != '.' && (c < '0' || c > '4')) return false;
    }
  }
  return true;
}

void PlaceBoard(const std::vector<std::string>& rows) {
  game.rows = static_cast<int32_t>(rows.size());
  game.columns = static_cast<int32_t>(rows[0].size());
  int x0 = 0, y0 = 0;
  Origin(x0, y0);
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const char mark = rows[r][c];
      Cell& cell = CellAt(c, r);
      cell.color = mark == '.' ? kNoColor : mark - '0';
      cell.occupied = mark == '.' ? 0 : 1;
      cell.x = x0 + c * kCellSize;
      cell.y = y0 + kHeaderHeight + r * kCellSize;
      cell.selected = 0;
    }
  }
  status.gameInProgress = 1;
}

int Write(std::istream& in) {
  StartFresh();
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    int32_t v[6] = {};
    auto values = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (!(words >> v[i])) return false;
      }
      return true;
    };
    if (word == "board") {
      if (!ReadBoard(in, rows)) return Fail("a board is rows of equal length of '.' and '0'..'4'");
    } else if (word == "guest") {
      status.guestGame = 1;
      game.recordStats = 0;
    } else if (word == "stats") {
      if (!values(6) || v[0] < 0 || v[0] >= kStyleSlots)
        return Fail("stats STYLE GAMES HIGH TOTAL BIGGEST BURSTS");
      StyleStats& s = stats.styles[v[0]];
      s.games = v[1];
      s.highScore = v[2];
      s.totalScore = v[3];
      s.biggestBurst = v[4];
      s.totalBursts = v[5];
    } else if (!values(1)) {
      return Fail("'" + word + "' needs a number");
    } else if (word == "style") {
      if (v[0] < 0 || v[0] > 3) return Fail("style is 0..3");
      game.style = static_cast<GameStyle>(v[0]);
    } else if (word == "score") {
      game.scores[0] = v[0];
    } else if (word == "bursts") {
      game.bursts = v[0];
    } else if (word == "next-style") {
      if (v[0] < 0 || v[0] > 3) return Fail("next-style is 0..3");
      settings.nextStyle = static_cast<GameStyle>(v[0]);
    } else if (word == "intro") {
      settings.showIntro = v[0];
    } else if (word == "sounds") {
      settings.playSounds = v[0];
    } else if (word == "confirm") {
      settings.confirmNewGame = v[0];
    } else if (word == "decimals") {
      settings.averageDecimals = v[0];
    } else if (word == "guest-mode") {
      settings.guestMode = v[0];
    } else if (word == "bubble-set") {
      settings.bubbleSet = v[0];
    } else {
      return Fail("unknown word '" + word + "'");
    }
  }
  // The rows are placed last, when the style that decides the layout is known.
  if (!rows.empty()) PlaceBoard(rows);
  settings.pulseEnabled = PulseFor(settings.bubbleSet);
  SaveState();
  LoadState();
  if (!rows.empty() && status.gameInProgress != 1) return Fail("the file was not written whole");
  return 0;
}

int Show() {
  LoadState();
  std::printf("in-progress %d\nstyle %d\nscore %d\nbursts %d\nguest %d\nrecord-stats %d\n",
              status.gameInProgress, static_cast<int>(game.style), Score(), game.bursts,
              status.guestGame, game.recordStats);
  std::printf("next-style %d\nsounds %d\nintro %d\nconfirm %d\ndecimals %d\nguest-mode %d\n",
              static_cast<int>(settings.nextStyle), settings.playSounds, settings.showIntro,
              settings.confirmNewGame, settings.averageDecimals, settings.guestMode);
  for (int s = 0; s < 4; ++s) {
    const StyleStats& st = stats.styles[s];
    std::printf("stats %d %d %d %d %d %d\n", s, st.games, st.highScore, st.totalScore,
                st.biggestBurst, st.totalBursts);
  }
  std::printf("board\n");
  for (int r = 0; r < game.rows; ++r) {
    std::string row;
    for (int c = 0; c < game.columns; ++c) {
      const Cell& cell = CellAt(c, r);
      row += cell.occupied ? static_cast<char>('0' + cell.color) : '.';
    }
    std::printf("%s\n", row.c_str());
  }
  std::printf("end\n");
  return 0;
}

int Point(const char* column, const char* row) {
  LoadState();
  const int c = std::atoi(column);
  const int r = std::atoi(row);
  if (c < 0 || c >= game.columns || r < 0 || r >= game.rows) return Fail("no such cell");
  int x0 = 0, y0 = 0;
  Origin(x0, y0);
  std::printf("%d %d\n", x0 + c * kCellSize + kCellSize / 2,
              y0 + kHeaderHeight + r * kCellSize + kCellSize / 2);
  return 0;
}

// The header words of an X window dump, all big-endian 32-bit.
enum XwdWord {
  kHeaderSize = 0,
  kVersion = 1,
  kFormat = 2,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColorCount = 19,
  kHeaderWords = 25
};

uint32_t BigEndianWord(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  for (size_t i = 0; i < 4; ++i) word = word << 8 | static_cast<uint8_t>(bytes[at + i]);
  return word;
}

// The byte of a 32-bit pixel under a mask, as 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  while ((mask & 1) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return (pixel & mask) * 255 / mask;
}

// A window dump made by xwd, read whole: 24 or 32 bits a pixel, TrueColor.
struct Dump {
  std::string bytes;
  uint32_t h[kHeaderWords];
  size_t data;
  size_t pixelBytes;
  bool Contains(long x, long y) const {
    return x >= 0 && y >= 0 && x < static_cast<long>(h[kWidth]) &&
           y < static_cast<long>(h[kHeight]);
  }
  // 0xRRGGBB of a pixel inside the dump.
  uint32_t At(long x, long y) const {
    const size_t at =
        data + static_cast<size_t>(y) * h[kBytesPerLine] + static_cast<size_t>(x) * pixelBytes;
    uint32_t pixel = 0;
    for (size_t b = 0; b < pixelBytes; ++b) {
      const auto byte = static_cast<uint8_t>(bytes[at + b]);
      // Byte order 0 is least significant byte first.
      pixel |= h[kByteOrder] == 0 ? static_cast<uint32_t>(byte) << (8 * b)
                                  : static_cast<uint32_t>(byte) << (8 * (pixelBytes - 1 - b));
    }
    return Channel(pixel, h[kRedMask]) << 16 | Channel(pixel, h[kGreenMask]) << 8 |
           Channel(pixel, h[kBlueMask]);
  }
};

// False, with the reason on standard error, when the file is no dump read here.
bool ReadDump(const char* path, Dump& d) {
  std::ifstream file(path, std::ios::binary);
  d.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (d.bytes.size() < kHeaderWords * 4) return Fail("not a window dump"), false;
  for (int i = 0; i < kHeaderWords; ++i)
    d.h[i] = BigEndianWord(d.bytes, static_cast<size_t>(i) * 4);
  if (d.h[kVersion] != 7 || d.h[kFormat] != 2 ||
      (d.h[kBitsPerPixel] != 32 && d.h[kBitsPerPixel] != 24)) {
    return Fail("only ZPixmap dumps of 24 or 32 bits a pixel are read"), false;
  }
  d.data = static_cast<size_t>(d.h[kHeaderSize]) + static_cast<size_t>(d.h[kColorCount]) * 12;
  d.pixelBytes = d.h[kBitsPerPixel] / 8;
  if (d.data + static_cast<size_t>(d.h[kHeight]) * d.h[kBytesPerLine] > d.bytes.size())
    return Fail("the dump is cut short"), false;
  return true;
}

long Number(const char* text) { return std::strtol(text, nullptr, 10); }

int Pixels(const char* path, int count, char** points) {
  Dump d;
  if (!ReadDump(path, d)) return 2;
  for (int i = 0; i + 1 < count; i += 2) {
    const long x = Number(points[i]);
    const long y = Number(points[i + 1]);
    if (!d.Contains(x, y)) return Fail("a point outside the dump");
    std::printf("%06x\n", d.At(x, y));
  }
  return 0;
}

// The pixels that differ between a W x H area at (AX, AY) of one dump and
// at (BX, BY) of another, but for those of an optional rectangle of the
// area (EX, EY, EW, EH, from the area's corner).
int Compare(int count, char** args) {
  Dump a, b;
  if (!ReadDump(args[0], a) || !ReadDump(args[3], b)) return 2;
  const long ax = Number(args[1]), ay = Number(args[2]), bx = Number(args[4]), by = Number(args[5]);
  const long w = Number(args[6]), h = Number(args[7]);
  if (w <= 0 || h <= 0 || !a.Contains(ax, ay) || !a.Contains(ax + w - 1, ay + h - 1) ||
      !b.Contains(bx, by) || !b.Contains(bx + w - 1, by + h - 1))
    return Fail("an area outside a dump");
  const bool except = count == 12;
  const long ex = except ? Number(args[8]) : 0, ey = except ? Number(args[9]) : 0;
  const long ew = except ? Number(args[10]) : 0, eh = except ? Number(args[11]) : 0;
  long differ = 0;
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x)
      if (x < ex || x >= ex + ew || y < ey || y >= ey + eh)
        differ += a.At(ax + x, ay + y) != b.At(bx + x, by + y);
  std::printf("%ld\n", differ);
  return 0;
}

// Of the S x S blocks of device pixels that tile a W x H area at (X, Y),
// the per cent whose pixels are not all one colour.
int Blocks(char** args) {
  Dump d;
  if (!ReadDump(args[0], d)) return 2;
  const long x0 = Number(args[1]), y0 = Number(args[2]), w = Number(args[3]), h = Number(args[4]);
  const long s = Number(args[5]);
  if (s <= 0 || w < s || h < s || !d.Contains(x0, y0) || !d.Contains(x0 + w - 1, y0 + h - 1))
    return Fail("an area outside the dump");
  long blocks = 0, mixed = 0;
  for (long y = y0; y + s <= y0 + h; y += s) {
    for (long x = x0; x + s <= x0 + w; x += s) {
      bool same = true;
      for (long k = 0; k < s * s && same; ++k) same = d.At(x + k % s, y + k / s) == d.At(x, y);
      ++blocks;
      mixed += !same;
    }
  }
  std::printf("%.2f\n", 100.0 * static_cast<double>(mixed) / static_cast<double>(blocks));
  return 0;
}

// A compositor that takes every connection and never says a word: listens
// at the path, accepts and holds each client, until it is killed.
int SilentSocket(const char* path) {
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof address.sun_path) return Fail("socket path too long");
  std::strcpy(address.sun_path, path);
  if (listener < 0 ||
      bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0)
    return Fail(std::string("cannot listen at ") + path);
  for (;;) accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);  // held open, never read
}

// Where the first run of at least N pixels of one colour along a row
// begins, from the top: a window's edge found on a dump of the desktop.
int Run(char** args) {
  Dump d;
  if (!ReadDump(args[0], d)) return 2;
  const auto color = static_cast<uint32_t>(std::strtoul(args[1], nullptr, 16));
  const long n = Number(args[2]);
  const long w = d.h[kWidth], h = d.h[kHeight];
  for (long y = 0; y < h; ++y) {
    long length = 0;
    for (long x = 0; x < w; ++x) {
      length = d.At(x, y) == color ? length + 1 : 0;
      if (n > 0 && length == n) {
        std::printf("%ld %ld\n", x - n + 1, y);
        return 0;
      }
    }
  }
  return Fail("no such run of pixels");
}

}  // namespace

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());  // the game's own data folder
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 2) return Write(std::cin);
  if (command == "show" && argc == 2) return Show();
  if (command == "point" && argc == 4) return Point(argv[2], argv[3]);
  if (command == "pixel" && argc >= 5 && argc % 2 == 1) return Pixels(argv[2], argc - 3, argv + 3);
  if (command == "compare" && (argc == 10 || argc == 14)) return Compare(argc - 2, argv + 2);
  if (command == "blocks" && argc == 8) return Blocks(argv + 2);
  if (command == "run" && argc == 5) return Run(argv + 2);
  if (command == "silent-socket" && argc == 3) return SilentSocket(argv[2]);
  std::cerr << "usage: e2e_state write < description | show | point COLUMN ROW"
               " | pixel FILE X Y... | compare A AX AY B BX BY W H [EX EY EW EH]"
               " | blocks FILE X Y W H S | run FILE RRGGBB N | silent-socket PATH\n";
  return 2;
}
