#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/identity.h"
#include "platform/shell_ui.h"
#include "platform/system.h"
#include "platform/utf16.h"
#include "tests/platform_services/fake_backend.h"
#include "tests/platform_services/scratch.h"
#include "tests/support/told_boxes.h"

namespace {

BOOL StartHelp(LPCWSTR application, const std::u16string& commandLine) {
  std::u16string line = commandLine;  // the call takes a writable command line
  return CreateProcessW(application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        nullptr, nullptr);
}

// Follows symbolic links, so that a temporary folder reached through one still compares equal. A
// path that does not exist gives an empty string.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : std::string();
}

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBackendLog();
    folder.Write("vededuda.htm", {'<', 'p', '>'});
    folder.Write("rules-2_en.v1.htm", {'<', 'p', '>'});
  }
  std::vector<std::string> Opened(const std::string& page) const {
    return {"xdg-open", Resolved(folder.path()) + "/" + page};
  }

  ScratchFolder folder;
  // Declared after the folder, whose path it needs. It is destroyed first, so the variable is put
  // back before the folder goes.
  ScopedVariable helpFolder{"VEDEDUDA_HELP_DIR", folder.path().c_str()};
};

TEST_F(Help, OpensTheHelpPageInTheBrowserWithoutAShell) {
  EXPECT_EQ(StartHelp(u"peghelp.exe", u"file:vededuda.htm"), TRUE);
  // The program name is matched whatever its case, and a page name may hold digits, hyphens,
  // underscores and inner dots.
  EXPECT_EQ(StartHelp(u"PEGHELP.EXE", u"file:rules-2_en.v1.htm"), TRUE);
  ASSERT_EQ(backendLog.processes.size(), 2u);
  EXPECT_EQ(backendLog.processes[0], Opened("vededuda.htm"));
  EXPECT_EQ(backendLog.processes[1], Opened("rules-2_en.v1.htm"));
}

TEST_F(Help, StartsNothingForAnyOtherProgramOrCommandLine) {
  // This page exists, so the row that asks for it is refused for the slash in its name and not for
  // a missing file.
  folder.Write("sub/page.htm", {'x'});
  const struct {
    LPCWSTR application;
    std::u16string commandLine;
  } refused[] = {
      {nullptr, u"file:vededuda.htm"},
      {u"notepad.exe", u"file:vededuda.htm"},
      {u"\\Windows\\peghelp.exe", u"file:vededuda.htm"},
      {u"peghelp.exe", u""},
      {u"peghelp.exe", u"vededuda.htm"},
      {u"peghelp.exe", u"file:vededuda.html"},
      {u"peghelp.exe", u"file:.htm"},
      {u"peghelp.exe", u"file:../vededuda.htm"},
      {u"peghelp.exe", u"file:..htm"},
      {u"peghelp.exe", u"file:sub/page.htm"},
      {u"peghelp.exe", u"file:/etc/passwd.htm"},
      {u"peghelp.exe", u"file:vededuda.htm --help"},
      {u"peghelp.exe", u"file:$(touch x).htm"},
      {u"peghelp.exe", u"file:a;b.htm"},
      {u"peghelp.exe", u"file:v\u00e9d\u00e9duda.htm"},
      {u"peghelp.exe", u"file:" + std::u16string(200, u'a') + u".htm"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(StartHelp(r.application, r.commandLine), FALSE)
        << std::string(r.commandLine.begin(), r.commandLine.end());
  }
  // StartHelp always passes a string, so a null command line needs a direct call.
  EXPECT_EQ(CreateProcessW(u"peghelp.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           nullptr, nullptr),
            FALSE);
  EXPECT_TRUE(backendLog.processes.empty());
}

TEST_F(Help, FailsForAMissingPageOrAFailedStart) {
  EXPECT_EQ(StartHelp(u"peghelp.exe", u"file:absent.htm"), FALSE);
  EXPECT_TRUE(backendLog.processes.empty());

  // A missing page never reaches the backend. A failed start does, so it is logged once, and its
  // failure becomes the result of the call.
  backendLog.startSucceeds = false;
  EXPECT_EQ(StartHelp(u"peghelp.exe", u"file:vededuda.htm"), FALSE);
  EXPECT_EQ(backendLog.processes.size(), 1u);
}

std::filesystem::path ExecutableFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Removes what a test put beside the program, however the test ends.
struct Removed {
  ~Removed() {
    // The overload with an error code does not throw for a failed removal, which matters in a
    // destructor. A path that is already gone is no error.
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
  }
  std::vector<std::filesystem::path> paths;
};

// The folder the player names comes first, then the installed page in
// <prefix>/share/vededuda beside <prefix>/bin, then the program's own folder.
TEST_F(Help, TheChosenFolderComesBeforeTheInstalledPageAndTheProgramsOwn) {
  const auto share = ExecutableFolder().parent_path() / "share";
  // The whole share folder is removed at the end, so the test stops here if there is one it did
  // not make.
  ASSERT_FALSE(std::filesystem::exists(share)) << "left over from an earlier run: " << share;
  const auto installed = share / "vededuda";
  const auto besideProgram = ExecutableFolder() / "order-of-folders.htm";
  // Set up before anything is created, so a failure halfway is cleaned up too.
  const Removed removed{{share, besideProgram}};
  std::filesystem::create_directories(installed);
  for (const auto& page : {installed / "order-of-folders.htm", besideProgram})
    std::ofstream(page) << "<p>";
  folder.Write("order-of-folders.htm", {'<', 'p', '>'});

  const struct {
    const char* what;
    std::string folder;  // where the page is found
  } steps[] = {
      {"the chosen folder first", Resolved(folder.path())},
      {"without one, the installed page", Resolved(installed.string())},
      {"without that, the program's own folder", Resolved(ExecutableFolder().string())},
  };
  // The page starts out in all three folders. Each of the first two steps ends by taking away the
  // folder that was just used, so the next step has to find the page in the one after it.
  for (const auto& step : steps) {
    ResetBackendLog();
    EXPECT_EQ(StartHelp(u"peghelp.exe", u"file:order-of-folders.htm"), TRUE) << step.what;
    ASSERT_EQ(backendLog.processes.size(), 1u) << step.what;
    EXPECT_EQ(backendLog.processes[0],
              (std::vector<std::string>{"xdg-open", step.folder + "/order-of-folders.htm"}))
        << step.what;
    // The loop variable refers to the array's own element, so its address tells which step this
    // is. The fixture puts the variable back when the test ends.
    if (&step == &steps[0]) unsetenv("VEDEDUDA_HELP_DIR");
    if (&step == &steps[1]) std::filesystem::remove_all(share);
  }
}

// A page that is nowhere is told in a box over the active window, with
// every folder it was looked for in, in the order looked.
TEST_F(Help, APageFoundNowhereIsToldWithEveryFolderLookedIn) {
  // Only the address is used, as a window handle that can be recognised later as the owner of the
  // box.
  int standIn = 0;
  toldBoxes = {reinterpret_cast<HWND>(&standIn), {}};
  const BOOL started = StartHelp(u"peghelp.exe", u"file:nowhere.htm");
  // Copied and cleared before the checks, so that a failed assertion cannot leave a pointer to
  // this local behind for later tests.
  const ToldBoxes told = toldBoxes;
  toldBoxes = {};
  EXPECT_EQ(started, FALSE);
  EXPECT_TRUE(backendLog.processes.empty());
  ASSERT_EQ(told.boxes.size(), 1u);
  const ToldBox& box = told.boxes[0];
  EXPECT_EQ(box.owner, reinterpret_cast<HWND>(&standIn));
  EXPECT_EQ(box.caption, u"Help");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
  ASSERT_NE(CurrentIdentity().sourceHelpFolder, nullptr)
      << "the game's identity, with its source tree";
  // The order is that of the search: the chosen folder, the installed one, the program's own and
  // the source tree. The chosen folder stands as the variable names it, with no links resolved.
  const std::string expected =
      "The help page nowhere.htm was not found. It was looked for in:\n" + folder.path() + "\n" +
      (ExecutableFolder().parent_path() / "share/vededuda").string() + "\n" +
      ExecutableFolder().string() + "\n" + CurrentIdentity().sourceHelpFolder;
  EXPECT_EQ(box.text, Utf16FromUtf8(expected));
}

// The boxes told while the command line is started over a stand-in window.
std::vector<ToldBox> ToldFor(const std::u16string& commandLine) {
  int standIn = 0;
  toldBoxes = {reinterpret_cast<HWND>(&standIn), {}};
  EXPECT_EQ(StartHelp(u"peghelp.exe", commandLine), FALSE);
  const std::vector<ToldBox> told = toldBoxes.boxes;
  toldBoxes = {};
  return told;
}

constexpr std::string_view kNotFound =
    "The help page nowhere.htm was not found. It was looked for in:\n";

// The folders in the message are written in their lexical normal form,
// which touches no file, however the player spelt them.
TEST_F(Help, TheFoldersInTheMessageAreWrittenInTheirNormalForm) {
  const char* spellings[] = {
      "/a//b/./c/..", "/a/b/", "rel/./x/", "../up/../", "up/../..", "/../x",        "/..",
      "./",           ".",     "//",       "a/.",       "..//",     "a/b/../../..",
  };
  for (const char* spelling : spellings) {
    const ScopedVariable chosen{"VEDEDUDA_HELP_DIR", spelling};
    const std::vector<ToldBox> told = ToldFor(u"file:nowhere.htm");
    ASSERT_EQ(told.size(), 1u) << spelling;
    const std::string line = std::filesystem::path(spelling).lexically_normal().string();
    EXPECT_TRUE(told[0].text.starts_with(Utf16FromUtf8(std::string(kNotFound) + line + "\n")))
        << spelling << " is written " << std::string(told[0].text.begin(), told[0].text.end());
  }
}

// A message that cannot hold every folder names those that fit whole and
// says that more follow: never an empty box, never a folder cut short.
TEST_F(Help, AMessageTooLongForEveryFolderEndsWithTheFoldersThatFit) {
  const std::string longest(kHostTextBytes - kNotFound.size() - 4 - 1, 'd');  // and "\n..."
  const struct {
    const char* what;
    std::string folder;
    std::string shown;
  } cases[] = {
      {"the chosen folder just fits", "/" + longest.substr(1), "/" + longest.substr(1) + "\n..."},
      {"one byte more", "/" + longest, "..."},
  };
  for (const auto& c : cases) {
    const ScopedVariable chosen{"VEDEDUDA_HELP_DIR", c.folder.c_str()};
    const std::vector<ToldBox> told = ToldFor(u"file:nowhere.htm");
    ASSERT_EQ(told.size(), 1u) << c.what;
    EXPECT_EQ(told[0].text, Utf16FromUtf8(std::string(kNotFound) + c.shown)) << c.what;
  }
}

// Started from its build folder, with nothing installed, the program finds
// the page in the source tree it was built from.
TEST_F(Help, FindsTheSourceTreesPageWithoutAnInstalledOne) {
  // Hides the value the fixture set. It is destroyed before the fixture, so that value returns
  // first and then the one from before the test.
  ScopedVariable unset{"VEDEDUDA_HELP_DIR", nullptr};
  EXPECT_EQ(StartHelp(u"peghelp.exe", u"file:vededuda.htm"), TRUE);
  ASSERT_EQ(backendLog.processes.size(), 1u);
  // Only the end of the path is compared, since the place of the source tree differs between
  // machines.
  EXPECT_TRUE(backendLog.processes[0][1].ends_with("/docs/help/vededuda.htm"))
      << backendLog.processes[0][1];
  EXPECT_TRUE(std::filesystem::exists(backendLog.processes[0][1]));
}

// Paths in the help's messages are the host's UTF-8, shown as UTF-16.
TEST(HostText, Utf8BecomesUtf16AndABadByteAReplacement) {
  // Each byte that belongs to no valid sequence gives a replacement of its own: the cut-off pair
  // gives two and the encoded surrogate three. The literal with the bad byte is split before the
  // b, which would otherwise be read as another hex digit.
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
  };
  // clang-format off
  const Case cases[] = {
      {"/usr/share/doc", u"/usr/share/doc"},
      {"/home/jos\xc3\xa9/\xe2\x82\xac", u"/home/jos\u00e9/\u20ac"},
      {"\xf0\x9f\x99\x82", u"\U0001F642"},
      {"a\xff" "b", u"a\uFFFDb"},
      {"\xe2\x82", u"\uFFFD\uFFFD"},
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
