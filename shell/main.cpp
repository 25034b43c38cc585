// The program's start-up code: the game runs on the SDL2 backend (a
// desktop window), one copy a session, with its resources registered.
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/single_copy.h"
#include "platform/windows.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

int main() {
  UseBackend(&SdlBackend());
  SetSingleCopyChannel(true);  // a second start raises this copy and ends
  SetModuleResources(ProgramResources());
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}
