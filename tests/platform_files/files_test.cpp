// The layer's files: where device paths lead, reading, and replacing a file
// so that a failure at any point leaves the old one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files/sync_call.h"
#include "platform/identity.h"
#include "tests/support/data_home.h"
#include "tests/support/file_call_log.h"

namespace {

using HostPathTest = DataHomeTest;

// One row of the mapping table: a name as the game would pass it, and the host path it has to
// become.
struct PathCase {
  const char16_t* device;
  const char* expected;  // UTF-8, under the data folder unless it starts with '/'; null: refused
};

// Rows with a result show that the "\Windows" prefix matches in either case while the rest keeps
// its own, that backslashes become slashes, and that an absolute host path passes unchanged. The
// refused rows hold names with no file part, dots or empty parts, other device folders, and
// "\Windowsx", where the prefix does not end at a separator. The last two hold half a surrogate
// pair, which has no UTF-8 form.
constexpr PathCase kPathCases[] = {
    {u"\\Windows\\Vededuda.dat", "Vededuda.dat"},
    {u"\\WINDOWS\\vaza_pop.wav", "vaza_pop.wav"},
    {u"vaza_pop.wav", "vaza_pop.wav"},
    {u"sets\\Blue.bmp", "sets/Blue.bmp"},
    {u"\\Windows\\caf\u00e9 \u20ac\U0001F600.bmp", "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80.bmp"},
    {u"/home/someone/My Bubbles.bmp", "/home/someone/My Bubbles.bmp"},
    {u"", nullptr},
    {u"\\Windows", nullptr},
    {u"\\Windows\\", nullptr},
    {u"..", nullptr},
    {u".", nullptr},
    {u"\\Windows\\..\\etc\\passwd", nullptr},
    {u"sets/../../x", nullptr},
    {u"a\\..", nullptr},
    {u"a//b", nullptr},
    {u"sets\\", nullptr},
    {u"\\Program Files\\x.dat", nullptr},
    {u"\\Windowsx\\y", nullptr},
    {u"bad\xD800name", nullptr},
    {u"bad\xDC00", nullptr},
};

TEST_F(HostPathTest, MapsDeviceNamesIntoTheDataFolderAndRefusesEscapes) {
  const std::string folder = Folder().string();
  for (const PathCase& c : kPathCases) {
    std::string expected;
    // A refused row leaves the expected text empty, which is also what HostPath gives for a
    // refusal, so one comparison serves both kinds of row.
    if (c.expected != nullptr)
      expected = c.expected[0] == '/' ? c.expected : folder + "/" + c.expected;
    // The row number comes from the address of c, so the loop has to go by reference; a copy would
    // not lie inside the table.
    EXPECT_EQ(TextView(HostPath(c.device)), expected) << "device path #" << (&c - kPathCases);
  }
  EXPECT_EQ(TextView(HostPath(nullptr)), "");
}

// The layer names no program: the data folder and the settings are those
// of the identity handed in, and a program that hands in none is neutral.
TEST_F(HostPathTest, DataFolderAndSettingsFollowTheProgramsIdentity) {
  constexpr ProgramIdentity kOther{.name = "other",
                                   .dataFolder = "other-data",
                                   .helpFolder = "../share/other",
                                   .sourceHelpFolder = nullptr,
                                   .title = "Other",
                                   .appId = "org.other.Other",
                                   .settingPrefix = "OTHER"};
  setenv("XDG_DATA_HOME", "/data/me", 1);
  setenv("OTHER_SCALE", "3", 1);
  // Both variables are set at once and with different values, so a lookup under the wrong prefix
  // shows as a wrong number: 2 before the switch, 3 under kOther, and nothing without an identity
  // although both are still set.
  setenv("VEDEDUDA_SCALE", "2", 1);
  EXPECT_EQ(TextView(HostPath(u"\\Windows\\x")), "/data/me/vededuda/x");
  EXPECT_STREQ(SettingValue("SCALE"), "2");
  UseIdentity(&kOther);
  EXPECT_EQ(TextView(HostPath(u"\\Windows\\x")), "/data/me/other-data/x");
  EXPECT_STREQ(SettingValue("SCALE"), "3");
  EXPECT_EQ(SettingValue(std::string(80, 'S')), nullptr);  // no room for the name: unset
  UseIdentity(nullptr);
  EXPECT_EQ(TextView(HostPath(u"x")), "/data/me/program/x");
  EXPECT_EQ(SettingValue("SCALE"), nullptr);
  // The environment belongs to the whole process, so the settings are taken out again for the
  // tests that follow. The checks above are EXPECTs, which do not return, so a failed one still
  // gets here.
  unsetenv("OTHER_SCALE");
  unsetenv("VEDEDUDA_SCALE");
}

struct FolderCase {
  const char* xdg;  // null: unset
  const char* home;
  const char* expected;
};

TEST_F(HostPathTest, DataFolderFollowsXdgDataHomeOnlyWhenAbsolute) {
  // An empty or relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask, and
  // the path then falls back to .local/share under HOME.
  constexpr FolderCase cases[] = {
      {"/data/me", "/home/me", "/data/me/vededuda/x"},
      {nullptr, "/home/me", "/home/me/.local/share/vededuda/x"},
      {"", "/home/me", "/home/me/.local/share/vededuda/x"},
      {"relative/data", "/home/me", "/home/me/.local/share/vededuda/x"},
  };
  for (const FolderCase& c : cases) {
    // setenv needs a real string, so the null row removes the variable instead; the value of the
    // row before would otherwise remain.
    if (c.xdg != nullptr) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(TextView(HostPath(u"\\Windows\\x")), c.expected) << (c.xdg ? c.xdg : "(unset)");
    // An absolute host path does not depend on the data folder, so it comes out the same in each
    // row.
    EXPECT_EQ(TextView(HostPath(u"/abs/y")), "/abs/y");
  }
}

// A host path takes at most kHostPathBytes with its NUL: one that just fits
// is kept whole, and one byte more (a character's last byte too) maps to
// nothing, never to a path cut short.
TEST_F(HostPathTest, APathThatJustFitsIsKeptAndOneByteMoreMapsToNothing) {
  // A short, known data home makes the folder's part of the path exactly the 12 bytes of
  // "/d/vededuda/", from which the lengths below are counted.
  setenv("XDG_DATA_HOME", "/d", 1);
  const std::string inside = "/d/vededuda/";
  // Widens byte by byte, which is right for ASCII only; the two-byte character is therefore
  // appended as a UTF-16 literal in the cases.
  const auto wide = [](const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
  };
  // Both builders take the length of the whole host path without its NUL: absolute counts its
  // slash, and named leaves out the 12 bytes that the data folder adds.
  const auto absolute = [](size_t bytes) { return "/" + std::string(bytes - 1, 'a'); };
  const auto named = [&](size_t bytes) { return std::string(bytes - inside.size(), 'n'); };
  struct Case {
    const char* what;
    std::u16string device;
    std::string expected;  // empty: maps to nothing
  };
  // The limit counts UTF-8 bytes, not UTF-16 units. With kHostPathBytes - 3 ASCII bytes, the two
  // of the accented letter make kHostPathBytes - 1 and leave one for the NUL. With one ASCII byte
  // more, the letter's first byte would still fit but not its second and the NUL, so the whole
  // path is refused.
  const Case cases[] = {
      {"absolute, just fits", wide(absolute(kHostPathBytes - 1)), absolute(kHostPathBytes - 1)},
      {"absolute, one byte more", wide(absolute(kHostPathBytes)), ""},
      {"in the data folder, just fits", wide(named(kHostPathBytes - 1)),
       inside + named(kHostPathBytes - 1)},
      {"in the data folder, one byte more", wide(named(kHostPathBytes)), ""},
      {"a two-byte character that just fits", wide(absolute(kHostPathBytes - 3)) + u"\u00e9",
       absolute(kHostPathBytes - 3) + "\xC3\xA9"},
      {"a two-byte character one byte over", wide(absolute(kHostPathBytes - 2)) + u"\u00e9", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextView(HostPath(c.device.c_str())), c.expected) << c.what;
    // Filled with a letter so that a buffer left untouched by a refusal would not pass for an
    // empty text; HostPathTo has to put the NUL there itself.
    std::vector<char> buffer(kHostPathBytes, 'x');
    EXPECT_EQ(HostPathTo(c.device.c_str(), buffer), !c.expected.empty()) << c.what;
    EXPECT_EQ(std::string(buffer.data()), c.expected) << c.what;
  }
  // The limit is the size of the buffer handed in: "/abcd" takes five bytes and a NUL, exactly
  // six, while "/abcde" would need seven.
  char small[6];
  EXPECT_TRUE(HostPathTo(u"/abcd", small));
  EXPECT_STREQ(small, "/abcd");
  EXPECT_FALSE(HostPathTo(u"/abcde", small));
}

class FilesTest : public DataHomeTest {
 protected:
  static HANDLE OpenForReading(LPCWSTR path) {
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // Starts a replacement: what is written goes to a temporary file, and the target changes only
  // when CloseHandle succeeds in renaming it. Tests of a save therefore have to check the result
  // of the close too.
  static HANDLE Create(LPCWSTR path) {
    return CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  // A short write counts as a failure, even if the call itself reports success.
  static bool Write(HANDLE file, const std::string& text) {
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return ok == TRUE && written == text.size();
  }
  std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
};

TEST_F(FilesTest, ReadsUpToTheCountAndThenNothing) {
  WriteBytes(Folder() / "a.dat", Bytes("hello"));
  const HANDLE file = OpenForReading(u"\\Windows\\a.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char buffer[16] = {};
  // Starts at a value no read here can give, so the count must really have been stored.
  DWORD read = 99;
  EXPECT_TRUE(ReadFile(file, buffer, 3, &read, nullptr));
  EXPECT_EQ(read, 3u);
  // Asks for 13 bytes with only "lo" left: a short read is a success. The buffer was zeroed, so
  // the text compared below ends in a NUL.
  EXPECT_TRUE(ReadFile(file, buffer + 3, sizeof buffer - 3, &read, nullptr));
  EXPECT_EQ(read, 2u);
  EXPECT_STREQ(buffer, "hello");
  // The end of the file is a success with a count of 0, not a failure; a loop that reads to the
  // end has to look at the count.
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, OpensOnlyExistingRegularFiles) {
  std::filesystem::create_directories(Folder() / "dir.dat");
  // Opening a pipe to read normally waits for a writer, and there is none here, so a plain
  // blocking open would hang the test.
  ASSERT_EQ(mkfifo((Folder() / "pipe.dat").c_str(), 0600), 0);
  EXPECT_EQ(OpenForReading(u"missing.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenForReading(u"dir.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenForReading(u"pipe.dat"), INVALID_HANDLE_VALUE);  // and does not block
  EXPECT_EQ(OpenForReading(u"..\\x"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Create(u"\\Windows\\..\\escape.dat"), INVALID_HANDLE_VALUE);
  // The data folder lies directly in root, so this is where the file would land if the ".." were
  // followed.
  EXPECT_FALSE(std::filesystem::exists(root / "escape.dat"));
}

TEST_F(FilesTest, CreateMakesThePrivateFolderAndReplacesOnlyAtClose) {
  // The folder must not exist yet, or the check of its mode would say nothing about how Create
  // makes it.
  ASSERT_FALSE(std::filesystem::exists(Folder()));
  const HANDLE file = Create(u"\\Windows\\new.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Mode(Folder()), std::filesystem::perms::owner_all);
  ASSERT_TRUE(Write(file, "first"));
  // Until the close only the temporary file exists, private to the user.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "new.dat"));
  const std::vector<std::string> during = FolderEntries();
  ASSERT_EQ(during.size(), 1u);
  // The temporary's name is a dot, the target's name, a dot and a suffix; rfind from position 0
  // tests only the start, as the suffix varies.
  EXPECT_EQ(during[0].rfind(".new.dat.", 0), 0u) << during[0];
  EXPECT_EQ(Mode(Folder() / during[0]),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadBytes(Folder() / "new.dat"), Bytes("first"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"new.dat"});

  // The second round has an old file to replace, which must stay readable with its old contents
  // until the close.
  const HANDLE again = Create(u"new.dat");
  ASSERT_TRUE(Write(again, "second, longer"));
  EXPECT_EQ(ReadBytes(Folder() / "new.dat"), Bytes("first"));
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_EQ(ReadBytes(Folder() / "new.dat"), Bytes("second, longer"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"new.dat"});
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
  WriteBytes(Folder() / "keep.dat", Bytes("old contents"));
  const HANDLE file = Create(u"keep.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Write(file, "0123456789"));
  {
    // Ten bytes are already written and ten more would make 20, past the limit of 16. The limit
    // ends with this block, so the next write fails or succeeds on its own account.
    const FileSizeLimit limit(16);
    EXPECT_FALSE(Write(file, "0123456789"));
  }
  EXPECT_TRUE(Write(file, "more"));  // the handle stays failed all the same
  // The close remembers the earlier failure: it drops the temporary instead of renaming a file
  // with a gap in its contents.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(ReadBytes(Folder() / "keep.dat"), Bytes("old contents"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"keep.dat"});
}

TEST_F(FilesTest, ARenameThatCannotHappenLeavesTheTargetAndNoTemporary) {
  // A non-empty folder of the target's name cannot be renamed over.
  WriteBytes(Folder() / "busy.dat" / "inside", Bytes("x"));
  // The name is taken by a folder, yet Create succeeds, because the clash only shows at the rename
  // in CloseHandle.
  const HANDLE file = Create(u"busy.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Write(file, "new"));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(ReadBytes(Folder() / "busy.dat" / "inside"), Bytes("x"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"busy.dat"});
}

// The rename is on disk only once the folder is: a folder that cannot be
// flushed fails the close, though the new file has taken its place.
int FailOnFolders(int fd) {
  // Only folders fail; other descriptors go on to the real fsync, so the flush of the new file's
  // bytes succeeds and the close gets as far as the rename.
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EIO;
    return -1;
  }
  return fsync(fd);
}

TEST_F(FilesTest, AFolderThatCannotBeFlushedAfterTheRenameFailsTheClose) {
  WriteBytes(Folder() / "flushed.dat", Bytes("old"));
  const HANDLE file = Create(u"flushed.dat");
  ASSERT_TRUE(Write(file, "new"));
  UseSyncCall(FailOnFolders);
  errno = 0;
  const BOOL closed = CloseHandle(file);
  // Kept at once, since later calls may change errno; the real sync call is then put back before
  // the checks.
  const int error = errno;
  UseSyncCall(nullptr);
  EXPECT_FALSE(closed);
  EXPECT_EQ(error, EIO);
  // The rename is not undone: a failed close here means that the new file may not outlast a power
  // cut, not that the old one is still there.
  EXPECT_EQ(ReadBytes(Folder() / "flushed.dat"), Bytes("new"));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"flushed.dat"});
}

// A link at the target is written through; the link stays. One that leads
// nowhere is nothing: it neither opens to be looked at nor takes a file.
TEST_F(FilesTest, ALinkIsWrittenThroughAndALinkToNothingIsNothing) {
  WriteBytes(root / "elsewhere" / "kept.dat", Bytes("old"));
  std::filesystem::create_directories(Folder());
  // A relative link is resolved from the folder it lies in, so this one leads to root/elsewhere.
  std::filesystem::create_symlink("../elsewhere/kept.dat", Folder() / "kept.dat");
  std::filesystem::create_symlink("../elsewhere/none.dat", Folder() / "none.dat");
  ASSERT_EQ(mkfifo((Folder() / "pipe.dat").c_str(), 0600), 0);
  const HANDLE file = Create(u"kept.dat");
  ASSERT_TRUE(Write(file, "new"));
  EXPECT_TRUE(CloseHandle(file));
  // Renaming the temporary over the link's own name would have put a plain file here and left the
  // old contents elsewhere.
  EXPECT_TRUE(std::filesystem::is_symlink(Folder() / "kept.dat"));
  EXPECT_EQ(ReadBytes(root / "elsewhere" / "kept.dat"), Bytes("new"));

  EXPECT_EQ(Create(u"none.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::filesystem::read_symlink(Folder() / "none.dat"), "../elsewhere/none.dat");
  // Asks for no access at all, only whether something is there, so it may open the pipe that a
  // reading open refuses.
  const auto look = [](LPCWSTR path) {
    return CreateFileW(path, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  };
  EXPECT_EQ(look(u"none.dat"), INVALID_HANDLE_VALUE);
  for (LPCWSTR there : {u"kept.dat", u"pipe.dat"}) {
    const HANDLE seen = look(there);
    EXPECT_NE(seen, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(seen));
  }
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"kept.dat", "none.dat", "pipe.dat"}));
}

// What saves killed before their rename leave goes at the next replacement
// of that target; look-alikes, other targets' and a save's own stay.
TEST_F(FilesTest, AReplacementRemovesTheLeftoversOfKilledSaves) {
  // A leftover is the target's temporary name with a suffix of exactly six letters or digits. The
  // others miss by one point each: eight characters, five, a further part, another target, no
  // leading dot, or a hyphen.
  const std::vector<std::string> leftovers = {".left.dat.k1ll3d", ".left.dat.AbC123"};
  const std::vector<std::string> others = {".left.dat.toolong7", ".left.dat.sh0rt",
                                           ".left.dat.k1ll3d.x", ".other.dat.k1ll3d",
                                           "left.dat.k1ll3d",    ".left.dat.k1-l3d"};
  for (const auto& name : leftovers) WriteBytes(Folder() / name, Bytes("part of a save"));
  for (const auto& name : others) WriteBytes(Folder() / name, Bytes("not ours"));
  const HANDLE file = Create(u"left.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<std::string> expected = others;
  expected.push_back("left.dat");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> during = FolderEntries();
  // Eight files lie there before Create. Two leftovers go and the save's temporary comes, which
  // makes seven, as many as the six others and left.dat; the cleaning is thus done by Create, not
  // by the close.
  ASSERT_EQ(during.size(), expected.size()) << "leftovers gone, the save's own temporary there";
  ASSERT_TRUE(Write(file, "whole"));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(FolderEntries(), expected);
}

// A crash or a power cut right after a save must find the new file whole:
// its bytes reach the disk before it takes the target's name, and the
// folder's new entry after; a moved file's new entry too.
TEST_F(FilesTest, AReplacementIsOnDiskBeforeItsRenameAndItsFolderAfter) {
  WriteBytes(Folder() / "old.dat", Bytes("old"));
  // The log's paths are compared as text, so links on the way to the folder are resolved first.
  const std::string folder = std::filesystem::canonical(Folder()).string();
  const std::string target = folder + "/new.dat";
  using Kind = FileCall::Kind;
  // Gives an iterator into the log, which holds only until the log is assigned anew; each part
  // finishes its checks before that.
  const auto renameTo = [](const std::string& path) {
    return std::find_if(fileCallLog.calls.begin(), fileCallLog.calls.end(), [&](const FileCall& c) {
      return c.kind == Kind::Rename && c.path == path;
    });
  };
  // Looks in a half-open stretch of the log; cutting it at the rename is what turns "was flushed"
  // into "was flushed before" or "after".
  const auto flushed = [](auto from, auto to, Kind kind, const std::string& path) {
    return std::any_of(from, to,
                       [&](const FileCall& c) { return c.kind == kind && c.path == path; });
  };

  fileCallLog = {true, {}};
  const HANDLE file = Create(u"new.dat");
  ASSERT_TRUE(Write(file, "new"));
  EXPECT_TRUE(CloseHandle(file));
  const auto replaced = renameTo(target);
  ASSERT_NE(replaced, fileCallLog.calls.end());
  // The temporary lies in the target's own folder, hence on the same file system as a rename
  // needs.
  EXPECT_EQ(replaced->from.rfind(folder + "/.new.dat.", 0), 0u) << replaced->from;
  EXPECT_TRUE(flushed(fileCallLog.calls.begin(), replaced, Kind::FlushFile, replaced->from))
      << "the new file's bytes flushed before the rename";
  EXPECT_TRUE(flushed(replaced + 1, fileCallLog.calls.end(), Kind::FlushFolder, folder))
      << "the folder flushed after the rename";

  // A fresh log, so that the flushes of the save above cannot stand in for those of the move.
  fileCallLog = {true, {}};
  EXPECT_TRUE(MoveFileW(u"old.dat", u"moved.dat"));
  const auto moved = renameTo(folder + "/moved.dat");
  ASSERT_NE(moved, fileCallLog.calls.end());
  EXPECT_TRUE(flushed(moved + 1, fileCallLog.calls.end(), Kind::FlushFolder, folder))
      << "the folder flushed after the move";
  fileCallLog = {};
}

TEST_F(FilesTest, MovingNeverReplacesAndAttributesTellWhatIsThere) {
  WriteBytes(Folder() / "a.dat", Bytes("a"));
  WriteBytes(Folder() / "b.dat", Bytes("b"));
  EXPECT_EQ(GetFileAttributesW(u"a.dat"), FILE_ATTRIBUTE_NORMAL);
  // The device folder by itself maps to no host path, as in the path table, so it has no
  // attributes even though the folder exists.
  EXPECT_EQ(GetFileAttributesW(u"\\Windows"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"none.dat"), INVALID_FILE_ATTRIBUTES);
  // A plain POSIX rename would silently replace b.dat, so the refusal has to come from the layer.
  EXPECT_FALSE(MoveFileW(u"a.dat", u"b.dat"));
  EXPECT_EQ(ReadBytes(Folder() / "b.dat"), Bytes("b"));
  EXPECT_FALSE(MoveFileW(u"none.dat", u"c.dat"));
  EXPECT_TRUE(MoveFileW(u"a.dat", u"c.dat"));
  EXPECT_EQ(GetFileAttributesW(u"a.dat"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadBytes(Folder() / "c.dat"), Bytes("a"));
  std::filesystem::create_symlink("/nonexistent", Folder() / "link.dat");
  EXPECT_EQ(GetFileAttributesW(u"link.dat"), FILE_ATTRIBUTE_NORMAL)
      << "a link is there, wherever it points";
  std::filesystem::create_directory(Folder() / "sets");
  EXPECT_EQ(GetFileAttributesW(u"sets"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FilesTest, CreateFailsWhenTheFolderCannotBeMade) {
  WriteBytes(root / "vededuda", Bytes("a file where the folder should be"));
  EXPECT_EQ(Create(u"x.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadBytes(root / "vededuda"), Bytes("a file where the folder should be"));
}

TEST_F(FilesTest, HandlesComeFromAFixedTableAndAreCheckedOnEveryCall) {
  WriteBytes(Folder() / "a.dat", Bytes("a"));
  std::vector<HANDLE> open;
  for (HANDLE h = OpenForReading(u"a.dat"); h != INVALID_HANDLE_VALUE;
       h = OpenForReading(u"a.dat")) {
    open.push_back(h);
    // Stops the loop if the table should have no end.
    ASSERT_LT(open.size(), 1000u);
  }
  EXPECT_GE(open.size(), 4u);
  ASSERT_TRUE(CloseHandle(open.back()));
  EXPECT_FALSE(CloseHandle(open.back()));  // closed twice
  open.back() = OpenForReading(u"a.dat");  // the slot is free again
  EXPECT_NE(open.back(), INVALID_HANDLE_VALUE);
  for (HANDLE h : open) EXPECT_TRUE(CloseHandle(h));

  // The address of a local is neither null nor the invalid value, so it is told from a real handle
  // only by a check against the table.
  int notAFile = 0;
  char buffer[4];
  DWORD count = 7;
  for (HANDLE bad : {INVALID_HANDLE_VALUE, HANDLE{nullptr}, static_cast<HANDLE>(&notAFile)}) {
    EXPECT_FALSE(ReadFile(bad, buffer, sizeof buffer, &count, nullptr));
    // The failed read has to clear the count, which began at 7, so that a caller looking only at
    // the count finds no bytes.
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(WriteFile(bad, buffer, sizeof buffer, &count, nullptr));
    EXPECT_FALSE(CloseHandle(bad));
  }
}

}  // namespace
