#include "platform/desktop/start_process.h"

#include <gtest/gtest.h>

#include <chrono>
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
