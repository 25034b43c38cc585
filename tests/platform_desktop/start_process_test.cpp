#include "platform/desktop/start_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// Starting a program counts as failed when it cannot start or ends in
// failure at once; one that succeeds, or still runs, has started.
TEST(StartProcess, TellsAStartThatFailsAtOnce) {
  const auto start = [](std::vector<const char*> argv) { return DesktopStartProcess(argv); };
  EXPECT_FALSE(start({"/nonexistent/program"}));
  EXPECT_FALSE(start({"false"}));
  EXPECT_TRUE(start({"true"}));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(start({"sleep", "3"}));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500))
      << "it waited for the program";
}

// A program is started with every argument up to the first null, as many
// as the layer takes; one with more is not started at all, never with its
// arguments cut short.
TEST(StartProcess, HasEveryArgumentOrIsNotStarted) {
  const struct {
    const char* what;
    size_t arguments;    // before the null, the program's name the first
    bool nullAndMore;    // a null follows them, and more after it
    const char* script;  // "each": the check that it has every argument
    bool started;
  } cases[] = {
      {"as many as fit", kMostArguments, false, "each", true},
      {"as many as fit, then a null", kMostArguments, true, "each", true},
      {"one too many", kMostArguments + 1, false, "exit 0", false},
  };
  // Succeeds when it has every argument: sh, -c, itself and $0 are four.
  const std::string each = "test $# -eq " + std::to_string(kMostArguments - 4);
  for (const auto& c : cases) {
    const std::string script = c.script;
    std::vector<const char*> argv{"sh", "-c", script == "each" ? each.c_str() : c.script,
                                  "sh"};  // $# counts what follows "sh"
    argv.resize(c.arguments, "x");
    if (c.nullAndMore) argv.insert(argv.end(), {nullptr, "y", "y", "y"});
    EXPECT_EQ(DesktopStartProcess(argv), c.started) << c.what;
  }
}
