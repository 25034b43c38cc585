// Runs the game on the headless backend, on the state file in
// $XDG_DATA_HOME/vededuda as a player's start would read it, and writes
// the screen as it stands after the given virtual time as a PNG at scale
// 1: the picture another backend must show for the same state.
//
//   headless_screen OUTPUT.png [MILLISECONDS]      (1000 unless given)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: headless_screen OUTPUT.png [MILLISECONDS]\n");
    return 2;
  }
  UseIdentity(&GameIdentity());
  StartHeadless();
  SetModuleResources(ProgramResources());
  const std::string out = argv[1];
  const auto at = static_cast<DWORD>(argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 1000);
  bool written = false;
  HeadlessScript({CheckAt(at, [&] { written = HeadlessWritePng(out); }),
                  ScriptStep(at + 1, ScriptStep::What::End)});
  WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  if (!written) std::fprintf(stderr, "headless_screen: %s was not written\n", out.c_str());
  return written ? 0 : 1;
}
