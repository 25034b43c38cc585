// The game as its own main starts it, with SDL's virtual game pad plugged
// in first when asked (--virtual-pad), for bench_pad.sh: a pad that is
// attached and left alone, as a player's pad lies on the desk.
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/single_copy.h"
#include "platform/windows.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "shell/shell.h"
#include "tests/support/virtual_pad.h"

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());
  mallopt(M_ARENA_MAX, 1);
  VirtualPad pad;
  if (argc == 2 && std::strcmp(argv[1], "--virtual-pad") == 0 && !pad.Attach()) {
    std::fprintf(stderr, "pad_game: no virtual pad: %s\n", SDL_GetError());
    return 2;
  }
  UseBackend(&SdlBackend());
  SetSingleCopyChannel(true);
  SetModuleResources(ProgramResources());
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}
