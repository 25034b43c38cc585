#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/services/channel.h"
#include "platform/services/channel_path.h"
#include "platform/single_copy.h"
#include "tests/platform_services/copies.h"
#include "tests/platform_services/fake_backend.h"
#include "tests/platform_services/scratch.h"

namespace {

// A connected client socket, or -1.
int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Connections that say nothing, as many as the listener's queue takes and
// more; each keeps the listener for a while.
std::vector<int> SilentClients(const std::string& path, int count) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fds.push_back(fd);
  }
  return fds;
}

std::string Text(const HostText& text) { return std::string(TextView(text)); }

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) ? info.st_ino : 0;
}

// Each test gets a runtime folder of its own, and leaves nothing published.
class SingleCopy : public ::testing::Test {
 protected:
  void SetUp() override { ResetBackendLog(); }
  void TearDown() override { WithdrawPublishedWindows(); }

  ScratchFolder runtime;
  ScopedVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  const std::string path = Text(ChannelPath(u"Vededuda", u"Vededuda"));
};

TEST_F(SingleCopy, ASecondCopyFindsTheFirstAndHasItRaised) {
  PublishWindow(u"Vededuda", u"Vededuda");
  EXPECT_EQ(FindPublishedWindow(u"Vededuda", u"Vededuda"), nullptr) << "our own window is local";

  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 0);
  EXPECT_TRUE(WaitForRaises(1));
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Other"}), 2);
  EXPECT_EQ(backendLog.raises.load(), 1);
}

// The desktop's leave to raise, given to the second copy by its launcher,
// reaches the first copy's backend with the raise; what no desktop makes
// (a space, a control byte, too long) is dropped, the raise kept.
TEST_F(SingleCopy, TheSecondCopysActivationTokenComesWithTheRaise) {
  PublishWindow(u"Vededuda", u"Vededuda");
  const struct {
    const char* token;
    const char* passed;
  } cases[] = {
      {"weston-1234_abc:9/x=", "weston-1234_abc:9/x="},
      {"two words", ""},
      {"bell\a", ""},
      {nullptr, ""},
  };
  const std::string longest(kMaxActivationToken, 't');
  const std::string tooLong(kMaxActivationToken + 1, 't');
  int raises = 0;
  const auto expectPassed = [&](const char* token, const std::string& passed) {
    const ScopedVariable given{"XDG_ACTIVATION_TOKEN", token};
    EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 0) << token;
    EXPECT_TRUE(WaitForRaises(++raises)) << token;
    EXPECT_EQ(backendLog.lastToken, passed) << (token ? token : "unset");
  };
  for (const auto& c : cases) expectPassed(c.token, c.passed);
  expectPassed(longest.c_str(), longest);
  expectPassed(tooLong.c_str(), "");
}

TEST_F(SingleCopy, AStaleSocketOfADeadCopyIsReplaced) {
  const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(dead);  // the file stays, nobody listens
  ASSERT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Refused);

  PublishWindow(u"Vededuda", u"Vededuda");
  EXPECT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Answered);
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 0);
  EXPECT_TRUE(WaitForRaises(1));
}

TEST_F(SingleCopy, ALiveChannelIsNotTakenOverNorRemovedByAnotherCopy) {
  PublishWindow(u"Vededuda", u"Vededuda");
  const ino_t ours = InodeOf(path);
  ASSERT_NE(ours, 0u);
  EXPECT_EQ(RunCopy({"--publish", "Vededuda", "Vededuda"}), 0);
  EXPECT_EQ(InodeOf(path), ours);
  EXPECT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Answered);
}

TEST_F(SingleCopy, WithdrawingRemovesTheSocket) {
  PublishWindow(u"Vededuda", u"Vededuda");
  ASSERT_NE(InodeOf(path), 0u);
  WithdrawPublishedWindows();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Refused);
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 2);
}

// Whatever a client sends, the listener raises for a raise request and does
// nothing else, and it goes on answering afterwards.
TEST_F(SingleCopy, AnythingButARaiseRequestDoesNothing) {
  PublishWindow(u"Vededuda", u"Vededuda");
  const std::string garbage(4096, '\xA5');
  const struct {
    const char* what;
    std::string bytes;
    int raises;
  } cases[] = {
      {"nothing", "", 0},       {"probe", "?", 0},
      {"unknown byte", "x", 0}, {"zero byte", std::string(1, '\0'), 0},
      {"a flood", garbage, 0},  {"raise and more", "!" + garbage, 1},
      {"raise", "!", 1},
  };
  int expected = 0;
  for (const auto& c : cases) {
    const int fd = Connect(path);
    ASSERT_GE(fd, 0) << c.what;
    if (!c.bytes.empty()) send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL);
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, 1000);  // the answer, or the listener closing
    close(fd);
    expected += c.raises;
    EXPECT_TRUE(WaitForRaises(expected)) << c.what;
    EXPECT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Answered) << c.what;
  }

  // A client that connects and says nothing holds the listener only briefly.
  const int silent = Connect(path);
  EXPECT_EQ(AskChannel(path, ChannelRequest::Probe), ChannelAnswer::Answered);
  close(silent);
  EXPECT_EQ(backendLog.raises.load(), expected);
}

// However busy the listener is kept, a later copy finds the name taken: it
// may fail to have the window raised (3), but it never runs as if alone (2).
TEST_F(SingleCopy, ABusyListenerNeverMakesACopyBelieveNobodyIsThere) {
  PublishWindow(u"Vededuda", u"Vededuda");
  const std::vector<int> silent = SilentClients(path, 100);
  const int found = RunCopy({"--find-and-raise", "Vededuda", "Vededuda"});
  EXPECT_TRUE(found == 0 || found == 3) << found;
  for (const int fd : silent) close(fd);
}

// The name is held, not the socket: a copy that finds the lock taken ends
// even while the holder has no socket yet, and a lock left by a dead
// holder is no lock.
TEST_F(SingleCopy, TheLockDecidesWhoRuns) {
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 2) << "nobody holds it yet";
  EXPECT_TRUE(std::filesystem::exists(Text(LockPathFor(path)))) << "the lock file stays";
  EXPECT_EQ(FindPublishedWindow(u"Vededuda", u"Vededuda"), nullptr) << "taken by this copy now";
  std::filesystem::remove(path);  // the holder without its socket
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 3);
  WithdrawPublishedWindows();
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 2);
}

// A later copy that no folder gives the lock to (here something was put at
// the lock's path after the first copy took it, and every folder after it
// is refused) still finds the first copy by the socket that answers.
TEST_F(SingleCopy, ACopyThatNoFolderGivesTheLockFindsTheCopyThatAnswers) {
  PublishWindow(u"Vededuda", u"Vededuda");
  const std::string lock = Text(LockPathFor(path));
  ASSERT_EQ(std::rename(lock.c_str(), (lock + ".held").c_str()), 0);
  std::filesystem::create_directory_symlink("/", lock);
  ScratchFolder refused;
  std::filesystem::create_directory_symlink(
      "/", refused.path() + "/vededuda-" + std::to_string(getuid()));
  const std::string file = refused.Write("file", {'x'});
  ScopedVariable temporary{"TMPDIR", refused.path().c_str()};
  ScopedVariable cache{"XDG_CACHE_HOME", (file + "/cache").c_str()};
  ScopedVariable data{"XDG_DATA_HOME", (file + "/data").c_str()};
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 0);
  EXPECT_TRUE(WaitForRaises(1));
}

// No folder of the list takes the lock, the data folder's neither: the
// copy runs alone, and says once that a second one would not be stopped.
TEST(SingleCopyAlone, WhenNoFolderTakesTheLockTheCopyRunsAloneAndSaysSoOnce) {
  ScratchFolder scratch;
  const std::string file = scratch.Write("file", {'x'});
  const std::string planted = scratch.path() + "/vededuda-" + std::to_string(getuid());
  std::filesystem::create_directory_symlink("/", planted);
  UseSharedFolder(scratch.path());
  ScopedVariable runtime{"XDG_RUNTIME_DIR", nullptr};
  ScopedVariable cache{"XDG_CACHE_HOME", (file + "/cache").c_str()};
  ScopedVariable data{"XDG_DATA_HOME", (file + "/data").c_str()};
  testing::internal::CaptureStderr();
  const HWND first = FindPublishedWindow(u"Vededuda", u"Vededuda");
  PublishWindow(u"Vededuda", u"Vededuda");
  const HWND second = FindPublishedWindow(u"Vededuda", u"Vededuda");
  const std::string told = testing::internal::GetCapturedStderr();
  UseSharedFolder("");
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(told,
            "vededuda: no folder takes the single-copy lock; two copies are no longer prevented\n");
}

TEST_F(SingleCopy, ASwitchedOffChannelNeitherPublishesNorFinds) {
  SetSingleCopyChannel(false);
  PublishWindow(u"Vededuda", u"Vededuda");
  const bool published = std::filesystem::exists(path);
  SetSingleCopyChannel(true);
  EXPECT_FALSE(published);

  PublishWindow(u"Vededuda", u"Vededuda");
  EXPECT_EQ(RunCopy({"--find-and-raise-switched-off", "Vededuda", "Vededuda"}), 2);
  EXPECT_EQ(RunCopy({"--find-and-raise", "Vededuda", "Vededuda"}), 0);
  EXPECT_TRUE(WaitForRaises(1));
}

// A name longer than a claim keeps is not claimed: looked for again, it
// never finds this copy itself as another one.
TEST_F(SingleCopy, ANameTooLongToKeepIsNeverTakenForAnotherCopy) {
  const std::u16string longTitle(256, u'T');
  const std::u16string longest(255, u'T');
  for (const std::u16string& title : {longest, longTitle}) {
    EXPECT_EQ(FindPublishedWindow(u"Vededuda", title.c_str()), nullptr) << title.size();
    PublishWindow(u"Vededuda", title.c_str());
    EXPECT_EQ(FindPublishedWindow(u"Vededuda", title.c_str()), nullptr) << title.size();
  }
}

TEST_F(SingleCopy, OnlyItsOwnHandlesAreRemote) {
  int local = 0;
  EXPECT_FALSE(IsRemoteWindow(nullptr));
  EXPECT_FALSE(IsRemoteWindow(reinterpret_cast<HWND>(&local)));
  EXPECT_FALSE(RaiseRemoteWindow(reinterpret_cast<HWND>(&local)));
  EXPECT_EQ(FindPublishedWindow(u"Vededuda", u"Vededuda"), nullptr);
  EXPECT_EQ(FindPublishedWindow(nullptr, u"Vededuda"), nullptr);
}

TEST(ChannelPath, NamesEachClassAndTitleApartInsideTheRuntimeFolder) {
  ScratchFolder runtime;
  ScopedVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  const std::string folder = runtime.path() + "/";
  EXPECT_EQ(Text(ChannelPath(u"Vededuda", u"Vededuda")),
            folder + "vededuda-Vededuda-Vededuda.sock");
  EXPECT_EQ(Text(ChannelPath(u"a/b", u"../c")), folder + "vededuda-a_002fb-.._002fc.sock");
  EXPECT_NE(Text(ChannelPath(u"a-b", u"c")), Text(ChannelPath(u"a", u"b-c")));
  EXPECT_NE(Text(ChannelPath(u"V\u00e9", u"x")), Text(ChannelPath(u"V\u00e8", u"x")));

  const std::u16string longTitle(300, u'T');
  const std::string hashed = Text(ChannelPath(u"Vededuda", longTitle));
  EXPECT_LT(hashed.size(), sizeof(sockaddr_un::sun_path));
  EXPECT_EQ(hashed.rfind(folder, 0), 0u);
  EXPECT_NE(hashed, Text(ChannelPath(u"Vededuda", longTitle + u"U")));
}

// A socket path takes at most 107 bytes: a name that just fits is written
// out, one byte more is hashed, and a hash that does not fit either gives
// no path at all, never one cut short.
TEST(ChannelPath, ANameThatJustFitsIsWrittenOutAndOneByteMoreIsHashed) {
  enum class Kept { Named, Hashed, None };
  const auto folderOf = [](size_t bytes) { return "/" + std::string(bytes - 1, 'f'); };
  // "<folder>/vededuda-V-<title>.sock" and "<folder>/vededuda-<16 hex digits>.sock"
  constexpr size_t kNamed = 1 + 9 + 1 + 1 + 5;
  constexpr size_t kHashed = 1 + 9 + 16 + 5;
  constexpr size_t kMost = sizeof(sockaddr_un::sun_path) - 1;
  const size_t fitting = kMost - 2 - kNamed;  // title bytes beside a folder of two
  struct Case {
    const char* what;
    std::string folder;
    std::u16string title;
    Kept kept;
    std::string written;  // the title as a written-out name shows it
  };
  const Case cases[] = {
      {"just fits", folderOf(2), std::u16string(fitting, u'T'), Kept::Named,
       std::string(fitting, 'T')},
      {"one byte more", folderOf(2), std::u16string(fitting + 1, u'T'), Kept::Hashed, ""},
      {"an encoded character that just fits", folderOf(2),
       std::u16string(fitting - 5, u'T') + u"\u00e9", Kept::Named,
       std::string(fitting - 5, 'T') + "_00e9"},
      {"an encoded character one byte over", folderOf(2),
       std::u16string(fitting - 4, u'T') + u"\u00e9", Kept::Hashed, ""},
      {"longer than any host text", folderOf(2), std::u16string(1000, u'/'), Kept::Hashed, ""},
      {"the hash just fits", folderOf(kMost - kHashed), std::u16string(200, u'T'), Kept::Hashed,
       ""},
      {"the hash one byte over", folderOf(kMost - kHashed + 1), std::u16string(200, u'T'),
       Kept::None, ""},
  };
  for (const Case& c : cases) {
    const std::string path = Text(ChannelPathIn(c.folder, u"V", c.title));
    switch (c.kept) {
      case Kept::Named:
        EXPECT_EQ(path, c.folder + "/vededuda-V-" + c.written + ".sock") << c.what;
        break;
      case Kept::Hashed:
        EXPECT_EQ(path.size(), c.folder.size() + kHashed) << c.what;
        EXPECT_EQ(path.rfind(c.folder + "/vededuda-", 0), 0u) << c.what;
        EXPECT_TRUE(path.ends_with(".sock")) << c.what;
        EXPECT_EQ(path.find("-V-"), std::string::npos) << c.what;
        break;
      case Kept::None:
        EXPECT_EQ(path, "") << c.what;
        break;
    }
  }
  EXPECT_EQ(Text(ChannelPathIn("", u"V", u"V")), "") << "no folder";

  const struct {
    const char* socket;
    const char* lock;
  } locks[] = {{"/r/x.sock", "/r/x.lock"},
               {"/r/x", "/r/x.lock"},
               {"/r/x.sock.sock", "/r/x.sock.lock"},
               {"/r/xsock", "/r/xsock.lock"}};
  for (const auto& l : locks) EXPECT_EQ(Text(LockPathFor(l.socket)), l.lock) << l.socket;
}

// Past a runtime folder that will not do, the private folder under the
// temporary folder: $TMPDIR when absolute, else /tmp.
TEST(ChannelPath, ARuntimeFolderOthersMayWriteIsNotUsed) {
  ScratchFolder runtime;
  ScratchFolder temporary;
  chmod(runtime.path().c_str(), 0777);
  const std::string mine = "/vededuda-" + std::to_string(getuid()) + "/vededuda-V-V.sock";
  for (const char* value :
       {runtime.path().c_str(), "relative/folder", static_cast<const char*>(nullptr)}) {
    ScopedVariable runtimeVariable{"XDG_RUNTIME_DIR", value};
    ScopedVariable temporaryVariable{"TMPDIR", temporary.path().c_str()};
    EXPECT_EQ(Text(ChannelPath(u"V", u"V")), temporary.path() + mine);
  }
  ScopedVariable runtimeVariable{"XDG_RUNTIME_DIR", nullptr};
  for (const char* value : {"relative/folder", static_cast<const char*>(nullptr)}) {
    ScopedVariable temporaryVariable{"TMPDIR", value};
    EXPECT_EQ(Text(ChannelPath(u"V", u"V")), "/tmp" + mine);
  }
}

// Whatever holds the name under /tmp, the single copy goes on in a private
// folder of the user's cache folder.
TEST(ChannelPath, AnUnsafeSharedFolderFallsBackToThePrivateCacheFolder) {
  ScratchFolder shared;
  ScratchFolder cache;
  ScratchFolder elsewhere;
  ScratchFolder runtime;
  chmod(runtime.path().c_str(), 0777);
  ScopedVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  ScopedVariable cacheVariable{"XDG_CACHE_HOME", (cache.path() + "/made").c_str()};
  const std::string planted = shared.path() + "/vededuda-" + std::to_string(getuid());
  const std::string fallback = cache.path() + "/made/vededuda-" + std::to_string(getuid());
  const auto plants = {
      std::function<void()>(
          [&] { std::filesystem::create_directory_symlink(elsewhere.path(), planted); }),
      std::function<void()>([&] {
        mkdir(planted.c_str(), 0777);
        chmod(planted.c_str(), 0777);
      }),
      std::function<void()>([&] { shared.Write("vededuda-" + std::to_string(getuid()), {'x'}); }),
  };
  for (const auto& plant : plants) {
    std::filesystem::remove_all(planted);
    plant();
    EXPECT_EQ(Text(UserRuntimeFolderWith(shared.path())), fallback);
    struct stat info {};
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  std::filesystem::remove_all(planted);
  EXPECT_EQ(Text(UserRuntimeFolderWith(shared.path())), planted)
      << "the shared folder, once it is safe";
}

TEST(ChannelPath, ThePrivateFolderIsMadeClosedAndRefusedWhenNotOurs) {
  ScratchFolder base;
  const std::string expected = base.path() + "/vededuda-" + std::to_string(getuid());
  ASSERT_EQ(Text(PrivateFolderUnder(base.path())), expected);
  struct stat info {};
  ASSERT_EQ(lstat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(Text(PrivateFolderUnder(base.path())), expected) << "an existing folder of ours serves";

  const auto refused = [&](auto plant) {
    std::filesystem::remove_all(expected);
    plant();
    return TextEmpty(PrivateFolderUnder(base.path()));
  };
  ScratchFolder elsewhere;
  EXPECT_TRUE(
      refused([&] { std::filesystem::create_directory_symlink(elsewhere.path(), expected); }));
  EXPECT_TRUE(refused([&] { mkdir(expected.c_str(), 0755); }));
  EXPECT_TRUE(refused([&] { base.Write("vededuda-" + std::to_string(getuid()), {'x'}); }));
}

}  // namespace
