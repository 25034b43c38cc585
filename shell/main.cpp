// The program's start-up code: the resources are registered and WinMain
// runs on the backend this executable links (the SDL2 window).
#include "platform/windows.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

int main() {
  SetModuleResources(ProgramResources());
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}
