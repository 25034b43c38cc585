/*
 * Runs the selected tests one after another by starting this binary again with a filter that names
 * a single test, and turns the exit codes into verdicts. RunEachTestApart takes the names from
 * SelectedTests and hands each to RunChild. An environment variable marks the children, so that
 * they run their test in place instead of starting more processes.
 */
#include "tests/support/each_test_apart.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kChildMark[] = "VEDEDUDA_ONE_TEST";
// Set once and not cleared again, so only a new process can claim another start.
bool programStarted = false;

// GoogleTest's wildcards: '*' any run of characters, '?' any one.
bool Matches(const char* pattern, const char* end, const char* name) {
  if (pattern == end) return *name == 0;
  // A star is first tried as empty, then swallows one character and is tried again: "a*c" on "abc"
  // skips the b and then matches the c.
  if (*pattern == '*')
    return Matches(pattern + 1, end, name) || (*name && Matches(pattern, end, name + 1));
  // The test of *name comes first so that '?' cannot match the end of the name and read past it.
  return *name && (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, end, name + 1);
}

bool MatchesAny(const std::string& patterns, const std::string& name) {
  size_t begin = 0;
  for (;;) {
    // After the last ':' find returns npos, which min cuts down to the end of the text.
    const size_t end = std::min(patterns.find(':', begin), patterns.size());
    if (Matches(patterns.data() + begin, patterns.data() + end, name.c_str())) return true;
    if (end == patterns.size()) return false;
    begin = end + 1;
  }
}

// The tests the filter selects: positive patterns, then after '-' the
// negative ones, as GoogleTest reads them.
bool Selected(const std::string& name) {
  const std::string filter = GTEST_FLAG_GET(filter);
  // "A.*-A.Slow" splits into the positive "A.*" and the negative "A.Slow".
  const size_t dash = filter.find('-');
  const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? "" : filter.substr(dash + 1);
  // Looks in the full name, so a disabled suite counts as well as a disabled test.
  const bool disabled = name.find("DISABLED_") != std::string::npos;
  if (disabled && !GTEST_FLAG_GET(also_run_disabled_tests)) return false;
  // A filter with negative patterns only, such as "-A.Slow", starts from every test.
  return MatchesAny(positive.empty() ? "*" : positive, name) &&
         (negative.empty() || !MatchesAny(negative, name));
}

std::vector<std::string> SelectedTests() {
  std::vector<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
      if (Selected(name)) names.push_back(name);
    }
  }
  return names;
}

// The child's exit status: 0 when its one test passed.
int RunChild(int argc, char** argv, const std::string& name) {
  // Brief: the child prints its failures only; the parent names each test.
  std::vector<std::string> args{argv[0], "--gtest_filter=" + name, "--gtest_brief=1"};
  // InitGoogleTest has taken its own flags out of argv; what is left is the program's.
  if (GTEST_FLAG_GET(also_run_disabled_tests)) args.emplace_back("--gtest_also_run_disabled_tests");
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  std::vector<char*> childArgv;
  // These pointers lead into the strings of args, so args must be complete before this loop and
  // outlive the spawn.
  for (std::string& a : args) childArgv.push_back(a.data());
  childArgv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, childArgv.data(), environ) != 0)
    return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // Death by a signal must not look like a pass: SIGABRT, 6, gives 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool ClaimProgramStart() {
  const bool claimed = !programStarted;
  programStarted = true;
  return claimed;
}

int RunEachTestApart(int argc, char** argv) {
  const std::vector<std::string> tests = SelectedTests();
  if (std::getenv(kChildMark) || tests.size() <= 1 || GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  // Must come before the first spawn, because the children inherit it through environ.
  setenv(kChildMark, "1", 1);
  std::vector<std::string> failed;
  for (const std::string& name : tests) {
    std::printf("[ RUN      ] %s\n", name.c_str());
    // The child writes to the same output; without the flush its text could appear ahead of this
    // line.
    std::fflush(stdout);
    const bool passed = RunChild(argc, argv, name) == 0;
    std::printf("[ %s ] %s\n", passed ? "      OK" : " FAILED ", name.c_str());
    if (!passed) failed.push_back(name);
  }
  std::printf("[==========] %zu tests, each in a process of its own\n", tests.size());
  std::printf("[  PASSED  ] %zu tests\n", tests.size() - failed.size());
  for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  return failed.empty() ? 0 : 1;
}
