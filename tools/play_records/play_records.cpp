// Plays one whole random game on the records, with no window, and prints the
// board after the deal and after every burst, then the final score.
//
//   play_records [style [seed [player-seed]]]
//
// style is 0..3 or Standard, Continuous, Shifter, MegaShift.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rules/board_text.h"
#include "rules/records.h"
#include "rules/style_names.h"
#include "tools/rules_null_ops/null_operations.h"
#include "tools/rules_null_ops/random_play.h"

namespace {

// The style's name in plain ASCII, as the names are.
const char* NarrowName(int style) {
  static char name[32];
  const char16_t* wide = StyleName(style);
  std::size_t i = 0;
  for (; wide[i] != u'\0' && i + 1 < sizeof name; ++i) name[i] = static_cast<char>(wide[i]);
  name[i] = '\0';
  return name;
}

bool ParseStyle(const char* text, GameStyle& style) {
  for (int i = 0; i < kStyleCount; ++i) {
    if (std::strcmp(text, NarrowName(i)) == 0 || (text[0] == '0' + i && text[1] == '\0')) {
      style = static_cast<GameStyle>(i);
      return true;
    }
  }
  return false;
}

bool ParseNumber(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 0);
  return end != text && *end == '\0';
}

int burstNumber = 0;

void PrintBoard() {
  char picture[kBoardEdge * (kBoardEdge + 1) + 1];
  FormatBoard(picture);
  std::printf("-- burst %d: score %d\n%s", burstNumber++, Score(), picture);
}

}  // namespace

int main(int argc, char** argv) {
  GameStyle style = GameStyle::Standard;
  long seed = 1;
  long playerSeed = 12345;
  if ((argc > 1 && !ParseStyle(argv[1], style)) || (argc > 2 && !ParseNumber(argv[2], seed)) ||
      (argc > 3 && (!ParseNumber(argv[3], playerSeed) || playerSeed == 0)) || argc > 4) {
    std::fprintf(stderr, "usage: %s [style 0..3 or name [seed [player-seed, not 0]]]\n", argv[0]);
    return 2;
  }
  RandomPlayer player{static_cast<uint32_t>(playerSeed)};
  StartRandomGame(style, static_cast<int32_t>(seed));
  std::printf("%s, seed %ld, %d x %d\n", NarrowName(static_cast<int>(style)), seed, game.columns,
              game.rows);
  PrintBoard();
  while (PlayRandomBurst(player)) PrintBoard();
  std::printf("bonus %d\nfinal score %d after %d bursts\n", runWords.lastBonus, Score(),
              game.bursts);
  return 0;
}
