// The runner of tests/support/each_test_apart.h on two tests that each
// start "the program" once: together they pass only when each has a
// process of its own, and a failing child fails the whole run.
#include <gtest/gtest.h>

#include "tests/support/each_test_apart.h"

namespace {

TEST(EachTestApart, FirstStart) { EXPECT_TRUE(ClaimProgramStart()); }
TEST(EachTestApart, SecondStart) { EXPECT_TRUE(ClaimProgramStart()); }
// Run only when asked, by the check that its failure is the run's verdict.
TEST(EachTestApart, DISABLED_Fails) { ADD_FAILURE() << "fails as asked"; }

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RunEachTestApart(argc, argv);
}
