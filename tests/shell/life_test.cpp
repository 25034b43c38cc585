// One copy a session: a second start raises the first and ends.
#include <cstdlib>

#include "platform/single_copy.h"
#include "tests/shell/board_maker.h"
#include "tests/shell/program_fixture.h"
#include "tests/shell/second_copy.h"

namespace {

using Life = ProgramTest;

TEST_F(Life, ASecondCopyRaisesTheFirstEndsWithZeroAndTouchesNothing) {
  const std::filesystem::path runtime = DataFolder().parent_path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  SetSingleCopyChannel(true);
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  const std::vector<uint8_t> stored = StateBytes();
  Then([&] { EXPECT_EQ(StartSecondCopy(), 0); });
  Then([&] {
    EXPECT_EQ(HeadlessRaiseCount(), 1) << "the first copy came to the front";
    EXPECT_EQ(StateBytes(), stored);
  });
  EXPECT_EQ(Run(), 0);
  SetSingleCopyChannel(false);
}

}  // namespace
