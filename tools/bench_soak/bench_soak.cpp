// Memory over a long session: the game's WinMain on the headless backend,
// played by a script that decides each step when it comes. Every round
// opens About (and closes it) a few times, then plays a whole
// game, bursting the first group it finds, until the result dialog's New
// starts the next one. After each round it prints the resident memory and
// the bytes the windows' surfaces hold; both must stay flat.
//
//   bench_soak [games [abouts]]   (40 games, About 5 times a game unless given)
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "platform/wm/window_manager.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "rules/records.h"
#include "shell/shell.h"
#include "tests/support/screen_points.h"
#include "view/main_window.h"

namespace {

constexpr DWORD kStep = 20;
constexpr DWORD kBurstTime = 600;  // a burst with its pauses, and some
constexpr DWORD kDialogTime = 200;

int gamesWanted = 40;
int gamesDone = 0;
int aboutsPerGame = 5;
int aboutsLeft = 0;
long firstResident = 0;

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Play();

void At(DWORD delay, ScriptStep::What what, POINT p = {0, 0}) {
  HeadlessScript({ScriptStep(HeadlessNow() + delay, what, p.x, p.y)});
}
void PlayAt(DWORD delay) { HeadlessScript({CheckAt(HeadlessNow() + delay, Play)}); }

// The first bubble with a neighbour of its colour, as a screen point.
bool FindGroup(POINT* where) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const Cell& cell = CellAt(c, r);
      if (!cell.occupied) continue;
      const bool below = r + 1 < game.rows && CellAt(c, r + 1).color == cell.color;
      const bool right = c + 1 < game.columns && CellAt(c + 1, r).color == cell.color;
      if (below || right) {
        *where = {cell.x + kCellSize / 2, cell.y + kCellSize / 2};
        return true;
      }
    }
  }
  return false;
}

void Report() {
  const long resident = ResidentKb();
  if (gamesDone == 1) firstResident = resident;
  std::printf("game %3d: resident %6ld KB (%+ld since game 1), window surfaces %zu bytes\n",
              gamesDone, resident, resident - firstResident, WindowPixelBytes());
}

void Play() {
  using W = ScriptStep::What;
  POINT group{};
  if (GetActiveWindow() != MainWindow) {  // the result dialog: its New starts the next game
    ++gamesDone;
    Report();
    aboutsLeft = aboutsPerGame;
    if (gamesDone >= gamesWanted) return At(kStep, W::End);
    At(kStep, W::Tap, kSecondBarButton);
  } else if (!status.gameInProgress) {
    At(kStep, W::Tap, kNewButton);
  } else if (aboutsLeft > 0) {
    --aboutsLeft;
    At(kStep, W::Tap, kMenuButton);
    At(2 * kStep, W::Tap, kAboutItem);
    At(2 * kStep + kDialogTime, W::Tap, kDoneButton);
    return PlayAt(3 * kStep + kDialogTime);
  } else if (FindGroup(&group)) {
    At(kStep, W::Tap, group);
    At(2 * kStep, W::Tap, group);
    return PlayAt(2 * kStep + kBurstTime);
  }
  PlayAt(kStep + kDialogTime);
}

}  // namespace

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());
  if (argc > 1) gamesWanted = std::max(1, std::atoi(argv[1]));
  if (argc > 2) aboutsPerGame = std::max(0, std::atoi(argv[2]));
  aboutsLeft = aboutsPerGame;
  // The player's own state is never touched: a data folder of this run's.
  std::string folder = (std::filesystem::temp_directory_path() / "vededuda-soak-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  SetModuleResources(ProgramResources());
  StartHeadless();
  HeadlessSetRandom(1);
  HeadlessScript({CheckAt(2500, Play)});  // after the intro
  std::printf("bench_soak: %d games, About opened %d times before each\n", gamesWanted,
              aboutsPerGame);
  const int code = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  std::filesystem::remove_all(folder);
  return code;
}
