// Starting another program: posix_spawnp with the arguments as they are
// (no shell reads them). The start is watched for a moment, so a program
// that fails at once (xdg-open with nothing to open a page with) counts as
// a failed start; one that still runs after it is waited for by a thread of
// its own, so it never stays a zombie.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <array>
#include <cstdint>

#include "platform/desktop/detached_thread.h"
#include "platform/desktop/start_process.h"

extern char** environ;

namespace {

constexpr int kWatchMs = 1000;  // long enough for xdg-open to give up, short for a key press
constexpr int kLookEveryMs = 10;

void* Reap(void* child) {
  waitpid(static_cast<pid_t>(reinterpret_cast<intptr_t>(child)), nullptr, 0);
  return nullptr;
}

// True when the child ended in failure within the watch; false when it
// succeeded or still runs (then a thread reaps it when it ends).
bool FailedAtOnce(pid_t child) {
  for (int waited = 0; waited < kWatchMs; waited += kLookEveryMs) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (done < 0) return false;  // somebody else reaped it: nothing to tell
    const timespec pause{0, kLookEveryMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
  // Without a thread it stays a zombie until this program ends; it has started all the same.
  DesktopStartDetached(Reap, reinterpret_cast<void*>(static_cast<intptr_t>(child)));
  return false;
}

}  // namespace

bool DesktopStartProcess(std::span<const char* const> argv) {
  if (argv.empty() || !argv[0]) return false;
  std::array<char*, kMostArguments + 1> args{};  // and the null that ends them
  size_t count = 0;
  for (const char* a : argv) {
    if (!a) break;
    if (count == kMostArguments) return false;  // never a command cut short
    args[count++] = const_cast<char*>(a);
  }
  // An ignored signal stays ignored across exec: the program started gets
  // SIGPIPE back, which this one may ignore for itself.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 && !FailedAtOnce(child);
}
