// The tests of the layer's services; run with a role (see copies.h) the
// program plays a second copy of the game instead.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "resources/program_identity.h"
#include "tests/platform_services/copies.h"
#include "tests/platform_services/fake_backend.h"

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());  // the game's folders, help and messages, as its copies use them
  UseBackend(&fakeBackend);
  int exitCode = 0;
  if (RunCopyRole(argc, argv, &exitCode)) return exitCode;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
