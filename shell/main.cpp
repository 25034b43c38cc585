// The program's start-up code: the game runs in a desktop window (Wayland
// or X11, platform/choice), one copy a session, with its resources registered.
#include <malloc.h>
#include <signal.h>

#include "platform/backend.h"
#include "platform/choice/desktop_choice.h"
#include "platform/single_copy.h"
#include "platform/windows.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "shell/command_line.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());  // before anything else of the device layer
  // A line on standard error whose reader has gone (a closed pipe) is lost,
  // and the game plays on: it must not end the program in the middle of a save.
  signal(SIGPIPE, SIG_IGN);
  if (const auto answered = AnswerCommandLine(
          {const_cast<const char**>(argv), static_cast<size_t>(argc)}, stdout, stderr))
    return *answered;
  // The few short-lived threads (a font size being made, SDL's sound) take
  // from the one heap: a thread's first allocation would otherwise set up a
  // heap of its own, whose written pages outlive the thread.
  mallopt(M_ARENA_MAX, 1);
  UseBackend(&ChoosingBackend());
  SetSingleCopyChannel(true);  // a second start raises this copy and ends
  SetModuleResources(ProgramResources());
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}
