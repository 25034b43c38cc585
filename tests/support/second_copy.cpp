/*
 * Starts this same test binary again as further copies of the game and runs the game inside them.
 * The role in the first argument makes the child's main call RunSecondCopy or RunRacingCopy.
 * Parent and children meet in one shared folder, derived from the XDG_DATA_HOME they inherit, so
 * that has to be set before a copy is started.
 */
#include "tests/support/second_copy.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"
#include "platform/services/channel_path.h"
#include "platform/single_copy.h"
#include "resources/program_resources.h"
#include "shell/shell.h"
#include "tests/support/program_fixture.h"

extern char** environ;

std::filesystem::path UseTestSharedFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path shared =
      std::filesystem::path(data != nullptr ? data : "") / "shared";
  std::error_code ignored;
  std::filesystem::create_directories(shared, ignored);
  UseSharedFolder(shared.string());
  return shared;
}

int RunSecondCopy() {
  UseTestSharedFolder();
  ResetProgramState();
  SetModuleResources(ProgramResources());
  StartHeadless();
  // Comes after the shared folder is chosen and before WinMain.
  SetSingleCopyChannel(true);
  return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
}

int StartSecondCopy() {
  char* argv[] = {const_cast<char*>("shell_tests"), const_cast<char*>(kSecondCopyRole), nullptr};
  pid_t child = 0;
  // /proc/self/exe is the running binary itself, so the name in argv[0] does not decide what is
  // started.
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return -1;
  int exit = 0;
  if (waitpid(child, &exit, 0) != child || !WIFEXITED(exit)) return -1;
  return WEXITSTATUS(exit);
}

namespace {

// Waits up to 30 s for a file to appear.
void AwaitFile(const char* path) {
  // Returns quietly when the time is up, so the caller goes on either way.
  for (int i = 0; i < 30'000 && !std::filesystem::exists(path); ++i) usleep(1000);
}

}  // namespace

int RunRacingCopy(const char* gate, const char* done) {
  AwaitFile(gate);
  UseTestSharedFolder();
  ResetProgramState();
  SetModuleResources(ProgramResources());
  StartHeadless();
  SetSingleCopyChannel(true);
  bool ran = false;
  // Only a copy whose message loop starts gets here. The wait blocks that loop in real time,
  // keeping the copy alive while the others start and ask for it.
  HeadlessScript({CheckAt(0, [&] {
    ran = true;
    AwaitFile(done);
  })});
  const int code = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  // Three raises give 103; the cap at 200 keeps the value within the eight bits of an exit status.
  return ran ? 100 + std::min(HeadlessRaiseCount(), 100) : code;
}

int SpawnRacingCopy(const std::string& gate, const std::string& done) {
  char* argv[] = {const_cast<char*>("shell_tests"), const_cast<char*>(kRacingCopyRole),
                  const_cast<char*>(gate.c_str()), const_cast<char*>(done.c_str()), nullptr};
  pid_t child = 0;
  // The child is not waited for, so collecting its exit status with waitpid is left to the caller.
  return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) == 0 ? child : -1;
}
