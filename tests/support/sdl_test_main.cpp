// The main of the binaries that run on the SDL2 backend (its own tests, and
// the program played by the virtual game pad). SDL keeps process-wide state (the
// video and audio subsystems, the one-time notice of a missing sound
// device), so each test runs in a process of its own, as under CTest. The
// libraries SDL loads keep allocations to the end; the same suppressions
// CTest gives are put in place for a binary started by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "resources/program_identity.h"
#include "tests/support/each_test_apart.h"

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());  // the game's scale setting and title
  if (!std::getenv("LSAN_OPTIONS")) {
    setenv("LSAN_OPTIONS", "suppressions=" VEDEDUDA_LSAN_SUPPRESSIONS, 1);
    execv("/proc/self/exe", argv);  // the sanitizer reads its options at the start
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RunEachTestApart(argc, argv);
}
