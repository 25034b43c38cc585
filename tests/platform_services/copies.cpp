/*
 * Starts the running program again as a child process and plays the asked-for role inside it.
 * RunCopy passes the role and two names as arguments, and the child's main hands them to
 * RunCopyRole before any test runs. The processes share no variables, so the role's result travels
 * back as the exit code.
 */
#include "tests/platform_services/copies.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/single_copy.h"

extern char** environ;

namespace {

std::u16string Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

int FindAndRaise(LPCWSTR className, LPCWSTR title) {
  const HWND window = FindPublishedWindow(className, title);
  if (!window || !IsRemoteWindow(window)) return 2;
  return RaiseRemoteWindow(window) ? 0 : 3;
}

}  // namespace

int RunCopy(std::initializer_list<const char*> arguments) {
  std::vector<char*> argv{const_cast<char*>("services_tests")};
  for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal gives -1, distinct from the 0, 2 and 3 of the roles.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool RunCopyRole(int argc, char** argv, int* exitCode) {
  // The program name, role, class and title make four.
  if (argc != 4) return false;
  const std::string_view role = argv[1];
  const std::u16string className = Wide(argv[2]);
  const std::u16string title = Wide(argv[3]);
  if (role == "--find-and-raise") {
    *exitCode = FindAndRaise(className.c_str(), title.c_str());
    return true;
  }
  if (role == "--find-and-raise-switched-off") {
    // Changes this child process only.
    SetSingleCopyChannel(false);
    *exitCode = FindAndRaise(className.c_str(), title.c_str());
    return true;
  }
  if (role == "--publish") {
    PublishWindow(className.c_str(), title.c_str());
    *exitCode = 0;
    return true;
  }
  return false;
}
