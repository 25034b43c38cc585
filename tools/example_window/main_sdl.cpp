// The example in a real desktop window (SDL2).
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/example_window/example_window.h"

int main(int argc, char** argv) {
  UseBackend(&SdlBackend());
  return RunExampleWindow(ExitAfterFromArguments(argc, argv));
}
