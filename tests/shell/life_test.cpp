// One copy a session: a second start raises the first and ends.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/single_copy.h"
#include "platform/wm/window_manager.h"
#include "tests/support/board_maker.h"
#include "tests/support/program_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

using Life = ProgramTest;

// A private runtime folder for the single-copy channel, switched on.
void UsePrivateRuntime(const std::filesystem::path& runtime) {
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// The exit codes of children as they end, waiting until `count` have ended
// or 60 s have passed.
std::vector<int> AwaitExits(std::vector<pid_t>& running, size_t count) {
  std::vector<int> codes;
  for (int i = 0; i < 6000 && codes.size() < count; ++i) {
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      if (waitpid(*it, &status, WNOHANG) == *it) {
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    usleep(10'000);
  }
  return codes;
}

TEST_F(Life, ASecondCopyRaisesTheFirstEndsWithZeroAndTouchesNothing) {
  UsePrivateRuntime(DataFolder().parent_path() / "runtime");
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

namespace {

// What lies where the lock of the single copy would be, and the folder the
// lock is then taken in.
struct LockCase : NamedCase {
  void (*plant)(const std::filesystem::path& root, const std::filesystem::path& runtime);
  const char* lockFolder;  // under the test's folder; "shared/" for the private one there
};

constexpr char kLockName[] = "vededuda-Vededuda-Vededuda.lock";

std::string SharedPrivate() { return "shared/vededuda-" + std::to_string(getuid()); }

// clang-format off
const LockCase kLockCases[] = {
    {"Nothing", [](const auto&, const auto&) {}, "runtime"},
    {"ALinkAtTheLock", [](const auto& root, const auto& runtime) {
       std::filesystem::create_symlink(root / "elsewhere", runtime / kLockName);
     }, "shared/"},
    {"AFolderAtTheLock", [](const auto&, const auto& runtime) {
       std::filesystem::create_directory(runtime / kLockName);
     }, "shared/"},
    // An open runtime folder, a name under /tmp that is not ours, and a
    // cache folder that cannot be made: the lock goes beside the state file.
    {"EveryFolderButTheData", [](const auto& root, const auto& runtime) {
       std::filesystem::permissions(runtime, std::filesystem::perms::all);
       std::filesystem::create_directory_symlink(root / "elsewhere", root / SharedPrivate());
       std::ofstream(root / "file").put('x');
       setenv("XDG_CACHE_HOME", (root / "file" / "cache").c_str(), 1);
     }, "vededuda"},
};
// clang-format on

class ManyCopies : public ProgramTest, public ::testing::WithParamInterface<LockCase> {};

// Copies started together: exactly one runs, every other one raises it and
// ends with 0 at once, while the one is still running; whatever lies at the
// lock's path, the lock is taken in the next folder of the list.
TEST_P(ManyCopies, ExactlyOneRunsAndTheRestRaiseIt) {
  constexpr size_t kCopies = 16;
  const std::filesystem::path folder = DataFolder().parent_path();
  UsePrivateRuntime(folder / "runtime");
  UseTestSharedFolder();
  GetParam().plant(folder, folder / "runtime");
  const std::string gate = (folder / "gate").string();
  const std::string done = (folder / "done").string();
  std::vector<pid_t> running;
  for (size_t i = 0; i < kCopies; ++i) {
    const pid_t child = SpawnRacingCopy(gate, done);
    ASSERT_GT(child, 0);
    running.push_back(child);
  }
  std::ofstream(gate).put('x');
  const std::vector<int> raisers = AwaitExits(running, kCopies - 1);
  std::ofstream(done).put('x');
  const std::vector<int> last = AwaitExits(running, running.size());
  EXPECT_EQ(raisers, std::vector<int>(kCopies - 1, 0)) << "copies that ended before the one";
  EXPECT_EQ(last, std::vector<int>{100 + static_cast<int>(kCopies) - 1})
      << "the one and its raises";
  const std::string lockFolder = GetParam().lockFolder == std::string("shared/")
                                     ? SharedPrivate()
                                     : std::string(GetParam().lockFolder);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / lockFolder / kLockName)) << lockFolder;
}

INSTANTIATE_TEST_SUITE_P(Life, ManyCopies, ::testing::ValuesIn(kLockCases), CaseName<LockCase>);

}  // namespace

namespace {

// What SIGINT and SIGTERM become, the desktop's close, ends the program
// whatever stands over the board: a dialog, or the question before a new game.
struct OverBoard : NamedCase {
  POINT item;  // of the game's menu
};

class CloseOver : public ProgramTest, public ::testing::WithParamInterface<OverBoard> {};

TEST_P(CloseOver, EndsTheProgram) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Pick(GetParam().item);
  Then([&] { EXPECT_NE(GetActiveWindow(), MainWindow) << "something stands over the board"; });
  Event(ScriptStep::What::Close);
  HeadlessScript(
      {CheckAt(ScriptTime() + 3000, [] { ADD_FAILURE() << "still running 3 s after the close"; })});
  EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Life, CloseOver,
                         ::testing::Values(OverBoard{"About", kAboutItem},
                                           OverBoard{"NewGameQuestion", kNewGameItem},
                                           OverBoard{"Statistics", kStatisticsItem}),
                         CaseName<OverBoard>);

}  // namespace

namespace {

// Every dialog takes the next slot of the window table; none may keep its
// pixels once it is gone.
TEST_F(Life, ManyDialogsInOneRunHoldNoMorePixelsThanNone) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  size_t before = 0;
  Then([&] { before = WindowPixelBytes(); });
  for (int i = 0; i < 40; ++i) {
    Pick(kAboutItem);
    Tap(kDoneButton);
  }
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(WindowPixelBytes(), before);
  });
  Run();
}

}  // namespace
