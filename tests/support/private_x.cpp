/*
 * Runs Xvfb as a child process and learns its display through a pipe. The process id lives in the
 * caller's variable: StartXvfb fills it and StopXvfb sets it back to 0, so a second stop does
 * nothing.
 */
#include "tests/support/private_x.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

bool OnPath(const char* program) {
  std::string command = "command -v ";
  command += program;
  command += " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The server writes its display number to a pipe once it listens.
std::string StartXvfb(pid_t& server, const char* screen) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);  // only the write end goes to the server
  const std::string fd = std::to_string(ends[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                        screen, "-nolisten",  "tcp",      nullptr};
  if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    server = 0;
  // While this copy of the write end stayed open, a server that died would never show as end of
  // file below.
  close(ends[1]);
  std::string number;
  pollfd ready{ends[0], POLLIN, 0};
  char c = 0;
  // Each character may take up to ten seconds; "99" and a newline give ":99".
  while (server && poll(&ready, 1, 10000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(ends[0]);
  // The server may still be running without having answered, so its id stays set for StopXvfb.
  if (number.empty()) return {};
  std::string display = ":";
  display += number;
  return display;
}

void StopXvfb(pid_t& server) {
  if (!server) return;
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  server = 0;
}
