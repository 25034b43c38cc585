// The main of the program-test binaries: each test runs in a process of its
// own, and the binary plays a second copy of the game when asked to.
#include <gtest/gtest.h>

#include <cstring>

#include "resources/program_identity.h"
#include "tests/support/each_test_apart.h"
#include "tests/support/second_copy.h"

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());
  if (argc == 2 && std::strcmp(argv[1], kSecondCopyRole) == 0) return RunSecondCopy();
  if (argc == 4 && std::strcmp(argv[1], kRacingCopyRole) == 0)
    return RunRacingCopy(argv[2], argv[3]);
  ::testing::InitGoogleTest(&argc, argv);
  return RunEachTestApart(argc, argv);
}
