/*
 * Starts the running test binary again as a child and, in that child, runs WinMain on reset
 * program state, so the exit code alone carries the outcome back.
 */
#include "tests/shell/second_copy.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/headless/headless.h"
#include "platform/single_copy.h"
#include "resources/program_resources.h"
#include "shell/shell.h"
#include "tests/shell/program_fixture.h"

extern char** environ;

int RunSecondCopy() {
  ResetProgramState();
  SetModuleResources(ProgramResources());
  StartHeadless();
  SetSingleCopyChannel(true);
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}

int StartSecondCopy() {
  char* argv[] = {const_cast<char*>("shell_tests"), const_cast<char*>(kSecondCopyRole), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return -1;
  int exit = 0;
  // A child killed by a signal has no exit code, so it gives -1 too.
  if (waitpid(child, &exit, 0) != child || !WIFEXITED(exit)) return -1;
  return WEXITSTATUS(exit);
}
