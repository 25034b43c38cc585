// Starting another program: posix_spawnp with the arguments as they are
// (no shell reads them), not waited for. SIGCHLD is ignored here, so the
// system reaps the children and none is left a zombie; the child gets the
// default back, as programs that wait for their own children need it.
#include <signal.h>
#include <spawn.h>

#include <vector>

#include "platform/sdl/sdl_backend.h"

extern char** environ;

bool SdlStartProcess(std::span<const char* const> argv) {
  if (argv.empty() || !argv[0]) return false;
  std::vector<char*> args;
  for (const char* a : argv) {
    if (!a) break;
    args.push_back(const_cast<char*>(a));
  }
  args.push_back(nullptr);
  signal(SIGCHLD, SIG_IGN);
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0;
}
