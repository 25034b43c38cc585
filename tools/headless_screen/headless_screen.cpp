// Runs the game on the headless backend, on the state file in
// $XDG_DATA_HOME/vededuda as a player's start would read it, and writes
// the screen as it stands after the given virtual time as a PNG at scale
// 1: the picture another backend must show for the same state, after the
// same taps (each at a logical point and a virtual time before it).
//
//   headless_screen OUTPUT.png [MILLISECONDS [X Y AT]...]   (1000 unless given)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  if (argc < 2 || (argc > 3 && (argc - 3) % 3 != 0)) {
    std::fprintf(stderr, "usage: headless_screen OUTPUT.png [MILLISECONDS [X Y AT]...]\n");
    return 2;
  }
  UseIdentity(&GameIdentity());
  StartHeadless();
  SetModuleResources(ProgramResources());
  const std::string out = argv[1];
  const auto number = [&](int i) { return static_cast<int>(std::strtol(argv[i], nullptr, 10)); };
  const auto at = static_cast<DWORD>(argc >= 3 ? number(2) : 1000);
  bool written = false;
  std::vector<ScriptStep> steps;
  for (int i = 3; i + 2 < argc; i += 3)
    steps.emplace_back(static_cast<DWORD>(number(i + 2)), ScriptStep::What::Tap, number(i),
                       number(i + 1));
  steps.push_back(CheckAt(at, [&] { written = HeadlessWritePng(out); }));
  steps.emplace_back(at + 1, ScriptStep::What::End);
  HeadlessScript(steps);
  WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  if (!written) std::fprintf(stderr, "headless_screen: %s was not written\n", out.c_str());
  return written ? 0 : 1;
}
