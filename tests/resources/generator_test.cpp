// The generators are deterministic: two runs write the same bytes, and
// those are the bytes the program carries.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/embedded_files.h"

// Starts the asset generators as child processes and checks the files they leave behind. Each test
// makes a TempDir, hands its path to RunProgram and reads the results with ReadFile, and the
// folder goes away when the test's scope ends. ExpectDeterministic is the check shared by artwork
// and sounds: it compares two runs with each other, then the first run with what FindEmbedded
// returns.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with arguments, without a shell; its exit status.
int RunProgram(std::vector<std::string> args) {
  // The pointers lead into the strings of args, a copy owned by this call, so args must not change
  // until the spawn is done. The list ends in a null pointer, as exec-style calls require.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number rather than setting errno, and does not search PATH, so
  // argv[0] must be a usable path.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status; -1 cannot be confused with a real one, which is
  // 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so a file absent from the second run
  // differs from its non-empty twin.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vededuda-gen-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so pattern is the real path once the
    // condition has been evaluated. On failure path stays empty, which callers assert against.
    path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// Runs the generator into two fresh folders; expects the same files with
// the same bytes, and each embedded resource equal to its file.
void ExpectDeterministic(const char* generator, const char* typeName, const char* extension) {
  TempDir first, second;
  ASSERT_FALSE(first.path.empty());
  ASSERT_EQ(RunProgram({generator, first.path.string()}), 0);
  ASSERT_EQ(RunProgram({generator, second.path.string()}), 0);
  int files = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(first.path)) {
    const fs::path name = e.path().filename();
    SCOPED_TRACE(name.string());
    const std::string bytes = ReadFile(e.path());
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == ReadFile(second.path / name));
    ++files;
    // Files of other kinds, such as the artwork generator's PNG icons, are compared between the
    // runs but not looked up as resources.
    if (e.path().extension() != extension) continue;
    const std::string stem = e.path().stem().string();
    const std::span<const uint8_t> embedded = typeName
                                                  ? FindEmbedded(nullptr, stem.c_str(), typeName)
                                                  : FindEmbedded(RT_BITMAP, stem.c_str());
    EXPECT_TRUE(std::string(embedded.begin(), embedded.end()) == bytes);
  }
  // Without a minimum of five files, an empty folder would pass the loop unchecked.
  EXPECT_GT(files, 4);
}

TEST(Generators, ArtworkRunsTwiceToTheSameBytesAsEmbedded) {
  ExpectDeterministic(ARTGEN_PATH, nullptr, ".bmp");
}

TEST(Generators, SoundsRunTwiceToTheSameBytesAsEmbedded) {
  ExpectDeterministic(SOUNDGEN_PATH, "WAVE", ".wav");
}

// The icons the build installs are the icons the generator draws, each an
// RGBA PNG of its own size.
TEST(Generators, ArtworkDrawsTheIconAtEachInstalledSize) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  ASSERT_EQ(RunProgram({ARTGEN_PATH, dir.path.string()}), 0);
  std::vector<std::string> drawn;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) {
    if (e.path().extension() == ".png") drawn.push_back(e.path().filename().string());
  }
  std::sort(drawn.begin(), drawn.end());
  std::vector<std::string> installed;
  for (int size : {VEDEDUDA_ICON_SIZES}) {
    const std::string name = "vededuda-" + std::to_string(size) + ".png";
    installed.push_back(name);
    SCOPED_TRACE(name);
    const std::string file = ReadFile(dir.path / name);
    // 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk, which covers every index
    // read below.
    ASSERT_GE(file.size(), 33u);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()),
                                         file.size());
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    // PNG numbers are big-endian: 00 00 01 00 gives 256. Width starts at byte 16, height at byte
    // 20.
    auto be = [&](size_t at) {
      return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    EXPECT_EQ(be(16), size);
    EXPECT_EQ(be(20), size);
    EXPECT_EQ(bytes[25], 6) << "RGBA";
  }
  std::sort(installed.begin(), installed.end());
  // Both lists are sorted as text because directory order is unspecified; equality catches missing
  // icons as well as extra ones.
  EXPECT_EQ(drawn, installed);
}

TEST(Generators, EmbedRefusesMissingInputsAndBadNames) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string out = (dir.path / "out.h").string();
  const std::string input = (dir.path / "in.bin").string();
  std::ofstream(input, std::ios::binary) << "ab";
  // Each refused call differs from the accepted one below in a single argument: an absent file, a
  // hyphen in the name, a namespace starting with a digit.
  EXPECT_NE(RunProgram({EMBED_PATH, out, "ns", "X=" + (dir.path / "absent").string()}), 0);
  EXPECT_NE(RunProgram({EMBED_PATH, out, "ns", "bad-name=" + input}), 0);
  EXPECT_NE(RunProgram({EMBED_PATH, out, "1ns", "X=" + input}), 0);
  ASSERT_EQ(RunProgram({EMBED_PATH, out, "ns", "X=" + input}), 0);
  const std::string header = ReadFile(out);
  EXPECT_NE(header.find("X[2] = {\n  0x61,0x62,\n};"), std::string::npos) << header;
  EXPECT_NE(header.find("{u\"X\", X, sizeof X}"), std::string::npos) << header;
}

}  // namespace
