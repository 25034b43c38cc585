// The state file: its byte layout, the round trip, defaults, version
// migration, short, long and damaged files, and saves that fail.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "records/state_file.h"
#include "rules/records.h"
#include "tests/support/data_home.h"
#include "tools/fuzz_state/state_ranges.h"

namespace {

constexpr size_t kPulseOffset = kSettingsOffset + offsetof(Settings, pulseEnabled);
constexpr size_t kPathOffset = kSettingsOffset + offsetof(Settings, bubbleSetPath);
constexpr size_t kVersionOffset = kStatusOffset + offsetof(StatusBlock, version);
constexpr size_t kActiveSlotOffset = kStatusOffset + offsetof(StatusBlock, activeSlot);
constexpr size_t kInProgressOffset = kStatusOffset + offsetof(StatusBlock, gameInProgress);
constexpr size_t kBurstAnimationOffset = kSettingsOffset + offsetof(Settings, burstAnimation);
constexpr size_t kBubbleSetOffset = kSettingsOffset + offsetof(Settings, bubbleSet);

constexpr size_t GameWord(size_t word) { return kGameOffset + 4 * word; }
constexpr size_t CellWord(int column, int row, size_t word) {
  return kBoardOffset + static_cast<size_t>(column * kBoardEdge + row) * sizeof(Cell) + 4 * word;
}
constexpr size_t InflowWord(int queueColumn, int entry) {
  return GameWord(14 + static_cast<size_t>(queueColumn * kBoardEdge + entry));
}

int32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes.at(offset + static_cast<size_t>(i));
  return static_cast<int32_t>(v);
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(v >> (8 * i));
}

void SetPath(Settings& s, std::u16string_view path) {
  std::fill(std::begin(s.bubbleSetPath), std::end(s.bubbleSetPath), u'\0');
  std::copy(path.begin(), path.end(), s.bubbleSetPath);
}

std::u16string PathOf(const Settings& s) { return s.bubbleSetPath; }

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Every persisted record at once, to compare a whole state.
struct Snapshot {
  Board board;
  GameRecord game;
  StatusBlock status;
  Settings settings;
  StatsTable stats;
};

Snapshot Take() { return {board, game, status, settings, stats}; }

void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_TRUE(SameBytes(a.board, b.board));
  EXPECT_TRUE(SameBytes(a.game, b.game));
  EXPECT_TRUE(SameBytes(a.status, b.status));
  EXPECT_TRUE(SameBytes(a.settings, b.settings));
  EXPECT_TRUE(SameBytes(a.stats, b.stats));
}

// While this lives, the process has no power to read past a file's
// permission bits, even as root: a file of mode 000 then cannot be opened,
// as it cannot for a player whose file a root run left behind.
class NoPermissionOverride {
 public:
  NoPermissionOverride() {
    syscall(SYS_capget, &header, saved);
    __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    syscall(SYS_capset, &header, lowered);
  }
  ~NoPermissionOverride() { syscall(SYS_capset, &header, saved); }
  NoPermissionOverride(const NoPermissionOverride&) = delete;
  NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

 private:
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved[2] = {};
};

class StateFileTest : public DataHomeTest {
 protected:
  void SetUp() override {
    DataHomeTest::SetUp();
    ResetRecords();
  }

  static void ResetRecords() {
    board = {};
    game = {};
    status = {};
    settings = {};
    stats = {};
  }

  // A game in progress as the program saves it, with every reserved word
  // and unused slot holding something of its own.
  static void PlayedState() {
    for (int c = 0; c < kBoardEdge; ++c) {
      for (int r = 0; r < kBoardEdge; ++r) {
        const bool inPlay = c < 11 && r < 12;
        const int32_t color = inPlay && (c + r) % 4 != 0 ? (c * 7 + r * 3) % kColorCount : kNoColor;
        CellAt(c, r) = {color, 10 + c * 20, 30 + r * 20, color != kNoColor ? 1 : 0,
                        (c == 2 && r == 3) ? 1 : 0};
      }
    }
    game.columns = 11;
    game.rows = 12;
    game.style = GameStyle::Continuous;
    game.cellSize = kCellSize;
    game.colorCount = kColorCount;
    for (int i = 0; i < kScoreSlots; ++i) game.scores[i] = i == 0 ? 1234 : 100 + i;
    game.seed = -559038737;
    for (int q = 0; q < kQueueColumns; ++q) {
      // 1..12 bubbles, then empty entries.
      for (int k = 0; k < kBoardEdge; ++k)
        game.inflow[q][k] = k <= q % 12 ? (q * 3 + k) % kColorCount : kNoColor;
    }
    game.inflowPosition = 7;
    game.recordStats = 1;
    game.reserved416 = 0x5EED0416;
    game.bursts = 9;
    for (int i = 0; i < 5; ++i) game.reserved418[i] = 418 + i;
    status.slotCount = 1;
    status.activeSlot = 0;
    status.gameInProgress = 1;
    status.guestGame = 0;
    status.reserved16[3] = 0x16;
    status.version = kStateVersion;
    status.reserved60[15] = -60;
    settings.playSounds = 0;
    settings.showIntro = 0;
    settings.confirmNewGame = 1;
    settings.guestMode = 1;
    settings.nextStyle = GameStyle::MegaShift;
    settings.slotCount = 3;
    settings.reserved24 = 0x24;
    settings.averageDecimals = 1;
    settings.bubbleSet = 0;
    settings.pulseEnabled = 0;  // as written during a burst
    settings.reserved40[0] = 40;
    settings.reserved40[2] = 48;
    settings.burstAnimation = 0;
    SetPath(settings, u"/home/me/My Bubbles.bmp");
    for (int s = 0; s < kStyleSlots; ++s) {
      stats.styles[s] = {s + 1, 1000 * s, 5000 * s, 30 + s, 40 * s, {s, 0, 0, 0, -s}};
    }
    stats.styles[2].highScore = static_cast<int32_t>(0x80000001u);
  }

  std::filesystem::path StateFile() const { return Folder() / "Vededuda.dat"; }

  // The bytes of PlayedState as saved; the records are left holding it.
  std::vector<uint8_t> PlayedImage() {
    PlayedState();
    SaveState();
    return ReadBytes(StateFile());
  }

  // Loads `bytes` as the state file into records reset to zero, as at start-up.
  void LoadImage(const std::vector<uint8_t>& bytes) {
    WriteBytes(StateFile(), bytes);
    ResetRecords();
    LoadState();
  }
};

TEST_F(StateFileTest, BlocksLieAtTheirOffsetsAsLittleEndianWords) {
  const std::vector<uint8_t> bytes = PlayedImage();
  ASSERT_EQ(bytes.size(), 8152u);
  // Board: cell (c, r) at (c * 16 + r) * 20, five words.
  EXPECT_EQ(Word(bytes, CellWord(0, 1, 0)), 3);    // colour
  EXPECT_EQ(Word(bytes, CellWord(3, 6, 1)), 70);   // x
  EXPECT_EQ(Word(bytes, CellWord(3, 6, 2)), 150);  // y
  EXPECT_EQ(Word(bytes, CellWord(3, 6, 3)), 1);    // occupied
  EXPECT_EQ(Word(bytes, CellWord(2, 3, 4)), 1);    // selected
  EXPECT_EQ(Word(bytes, CellWord(15, 15, 0)), -1);
  // GameRecord at 5120.
  EXPECT_EQ(Word(bytes, 5120), 11);
  EXPECT_EQ(Word(bytes, 5124), 12);
  EXPECT_EQ(Word(bytes, 5128), 1);
  EXPECT_EQ(Word(bytes, 5132), 20);
  EXPECT_EQ(Word(bytes, 5136), 5);
  EXPECT_EQ(Word(bytes, GameWord(5)), 1234);
  EXPECT_EQ(Word(bytes, GameWord(12)), 107);
  EXPECT_EQ(Word(bytes, GameWord(13)), -559038737);
  EXPECT_EQ(Word(bytes, InflowWord(0, 0)), 0);
  EXPECT_EQ(Word(bytes, InflowWord(0, 1)), -1);
  EXPECT_EQ(Word(bytes, InflowWord(3, 2)), 1);
  EXPECT_EQ(Word(bytes, GameWord(414)), 7);
  EXPECT_EQ(Word(bytes, GameWord(415)), 1);
  EXPECT_EQ(Word(bytes, GameWord(416)), 0x5EED0416);
  EXPECT_EQ(Word(bytes, GameWord(417)), 9);
  EXPECT_EQ(Word(bytes, GameWord(422)), 422);
  // StatusBlock at 6812.
  EXPECT_EQ(Word(bytes, 6812), 1);
  EXPECT_EQ(Word(bytes, 6820), 1);
  EXPECT_EQ(Word(bytes, 6812 + 16 + 12), 0x16);
  EXPECT_EQ(Word(bytes, 6812 + 56), 120);
  EXPECT_EQ(Word(bytes, 6812 + 120), -60);
  // Settings at 6936.
  EXPECT_EQ(Word(bytes, 6936), 0);
  EXPECT_EQ(Word(bytes, 6936 + 8), 1);
  EXPECT_EQ(Word(bytes, 6936 + 16), 3);
  EXPECT_EQ(Word(bytes, 6936 + 20), 3);
  EXPECT_EQ(Word(bytes, 6936 + 24), 0x24);
  EXPECT_EQ(Word(bytes, 6936 + 48), 48);
  EXPECT_EQ(Word(bytes, 6936 + 52), 0);
  EXPECT_EQ(bytes[6936 + 56], '/');
  EXPECT_EQ(bytes[6936 + 57], 0);
  EXPECT_EQ(bytes[6936 + 58], 'h');
  // StatsTable at 7512, 40 bytes a style.
  EXPECT_EQ(Word(bytes, 7512), 1);
  EXPECT_EQ(static_cast<uint32_t>(Word(bytes, 7512 + 2 * 40 + 4)), 0x80000001u);
  EXPECT_EQ(Word(bytes, 7512 + 3 * 40 + 16), 120);
  EXPECT_EQ(Word(bytes, 7512 + 15 * 40 + 36), -15);
}

TEST_F(StateFileTest, EveryByteComesBackButThePulseFlag) {
  const std::vector<uint8_t> first = PlayedImage();
  Snapshot expected = Take();
  expected.settings.pulseEnabled = 1;  // follows bubbleSet 0
  ResetRecords();
  LoadState();
  ExpectSame(Take(), expected);

  SaveState();
  std::vector<uint8_t> second = ReadBytes(StateFile());
  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ(Word(second, kPulseOffset), 1);
  PutWord(second, kPulseOffset, 0);
  EXPECT_EQ(second, first);
}

TEST_F(StateFileTest, NoFileGivesTheDefaultsAndCreatesNothing) {
  game.columns = 5;  // the board and the game are left alone
  LoadState();
  EXPECT_TRUE(SameBytes(settings, DefaultSettings()));
  EXPECT_TRUE(SameBytes(status, DefaultStatus()));
  EXPECT_TRUE(SameBytes(stats, StatsTable{}));
  EXPECT_EQ(game.columns, 5);
  // The defaults themselves.
  EXPECT_EQ(settings.playSounds, 1);
  EXPECT_EQ(settings.showIntro, 1);
  EXPECT_EQ(settings.confirmNewGame, 1);
  EXPECT_EQ(settings.slotCount, 1);
  EXPECT_EQ(settings.pulseEnabled, 1);
  EXPECT_EQ(settings.burstAnimation, 1);
  EXPECT_EQ(settings.bubbleSet, 0);
  EXPECT_EQ(PathOf(settings), u"Colorful Bubbles");
  EXPECT_EQ(status.slotCount, 1);
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(status.version, 120);
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

struct MigrationCase {
  int32_t version;
  int32_t burstAnimation;  // stored
  int32_t expectedBurstAnimation;
  const char16_t* expectedPath;
};

TEST_F(StateFileTest, OlderVersionsAreBroughtToTheCurrentOne) {
  // clang-format off
  constexpr MigrationCase cases[] = {
      {0, 0, 1, u"Colorful Bubbles"},
      {110, 0, 1, u"Colorful Bubbles"},
      {111, 0, 0, u"Colorful Bubbles"},
      {115, 0, 0, u"Colorful Bubbles"},
      {119, 1, 1, u"Colorful Bubbles"},
      {120, 0, 0, u"/home/me/My Bubbles.bmp"},
  };
  // clang-format on
  std::vector<uint8_t> bytes = PlayedImage();
  for (const MigrationCase& c : cases) {
    PutWord(bytes, kVersionOffset, c.version);
    PutWord(bytes, kBurstAnimationOffset, c.burstAnimation);
    LoadImage(bytes);
    EXPECT_EQ(settings.burstAnimation, c.expectedBurstAnimation) << c.version;
    EXPECT_EQ(PathOf(settings), c.expectedPath) << c.version;
    EXPECT_EQ(status.version, 120);
    EXPECT_EQ(status.gameInProgress, 1) << "a migrated game goes on";
    SaveState();
    EXPECT_EQ(Word(ReadBytes(StateFile()), kVersionOffset), 120);
  }
}

TEST_F(StateFileTest, PulseFollowsTheBubbleSetWhateverWasStored) {
  constexpr struct {
    int32_t bubbleSet, storedPulse, expected;
  } cases[] = {
      {0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {2, 1, 0}, {-1, 1, 0},
  };
  std::vector<uint8_t> bytes = PlayedImage();
  for (const auto& c : cases) {
    PutWord(bytes, kBubbleSetOffset, c.bubbleSet);
    PutWord(bytes, kPulseOffset, c.storedPulse);
    LoadImage(bytes);
    EXPECT_EQ(settings.pulseEnabled, c.expected) << "bubbleSet " << c.bubbleSet;
    EXPECT_EQ(settings.bubbleSet, c.bubbleSet);
  }
}

// Settings a file without its Settings block loads with.
void ExpectSettingsOfAMissingBlock() {
  Settings expected{};
  expected.burstAnimation = 1;
  expected.pulseEnabled = 1;
  SetPath(expected, u"Colorful Bubbles");
  EXPECT_TRUE(SameBytes(settings, expected));
}

TEST_F(StateFileTest, AFileOfBoardAndGameOnlyKeepsThemAndResumesNothing) {
  std::vector<uint8_t> bytes = PlayedImage();
  const Snapshot played = Take();
  bytes.resize(kStatusOffset);
  LoadImage(bytes);
  EXPECT_TRUE(SameBytes(board, played.board));
  EXPECT_TRUE(SameBytes(game, played.game));
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(status.version, 120);
  ExpectSettingsOfAMissingBlock();
  EXPECT_TRUE(SameBytes(stats, StatsTable{}));
}

TEST_F(StateFileTest, AnEmptyFileIsNotTheMissingFile) {
  LoadImage({});
  ExpectSettingsOfAMissingBlock();
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(status.slotCount, 0);
  EXPECT_TRUE(SameBytes(stats, StatsTable{}));
  EXPECT_EQ(CellAt(0, 0).color, kNoColor);  // the zero board is made empty
}

TEST_F(StateFileTest, ABlockCutShortKeepsZeroInItsMissingBytes) {
  std::vector<uint8_t> bytes = PlayedImage();
  const Snapshot played = Take();
  bytes.resize(kPathOffset + 8);  // four code units of the path
  LoadImage(bytes);
  EXPECT_EQ(PathOf(settings), u"/hom");
  EXPECT_EQ(settings.nextStyle, GameStyle::MegaShift);
  EXPECT_EQ(status.gameInProgress, 1);
  EXPECT_TRUE(SameBytes(game, played.game));
  EXPECT_TRUE(SameBytes(stats, StatsTable{}));

  // Cut inside the game record before cellSize: the game is not resumed.
  bytes.resize(kGameOffset + 12);
  LoadImage(bytes);
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(game.cellSize, kCellSize);
  EXPECT_EQ(game.scores[0], 0);
}

TEST_F(StateFileTest, BytesAfterTheLastBlockAreIgnored) {
  std::vector<uint8_t> bytes = PlayedImage();
  const Snapshot played = Take();
  bytes.insert(bytes.end(), 4000, 0xFF);
  LoadImage(bytes);
  Snapshot expected = played;
  expected.settings.pulseEnabled = 1;
  ExpectSame(Take(), expected);
}

struct Corruption {
  const char* what;
  size_t offset;
  int32_t value;
};

constexpr Corruption kCorruptions[] = {
    {"columns 0", GameWord(0), 0},
    {"columns 17", GameWord(0), 17},
    {"rows 0", GameWord(1), 0},
    {"rows huge", GameWord(1), 0x7FFFFFFF},
    {"style 4", GameWord(2), 4},
    {"style -1", GameWord(2), -1},
    {"cellSize 18", GameWord(3), 18},
    {"cellSize 0", GameWord(3), 0},
    {"inflowPosition 25", GameWord(414), 25},
    {"inflowPosition -1", GameWord(414), -1},
    {"activeSlot 8", kActiveSlotOffset, 8},
    {"activeSlot -1", kActiveSlotOffset, -1},
    {"board colour 5", CellWord(1, 1, 0), 5},
    {"board colour -2", CellWord(1, 1, 0), -2},
    {"bubble not occupied", CellWord(10, 11, 3), 0},
    {"empty cell occupied", CellWord(0, 0, 3), 1},
    {"occupied cell off the board", CellWord(15, 15, 3), 7},
    {"inflow entry 5", InflowWord(24, 15), 5},
    {"inflow entry -2", InflowWord(0, 0), -2},
    {"queue column without a bubble", InflowWord(4, 0), kNoColor},
};

TEST_F(StateFileTest, ADamagedGameIsDroppedAndTheRestKept) {
  const std::vector<uint8_t> intact = PlayedImage();
  const Snapshot played = Take();
  for (const Corruption& c : kCorruptions) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = intact;
    PutWord(bytes, c.offset, c.value);
    LoadImage(bytes);

    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_EQ(status.activeSlot, 0);
    EXPECT_EQ(&Score(), &game.scores[0]);
    EXPECT_EQ(game.columns, 1);
    EXPECT_EQ(game.rows, 1);
    EXPECT_EQ(game.style, GameStyle::Standard);
    EXPECT_EQ(game.cellSize, kCellSize);
    EXPECT_EQ(game.inflowPosition, 0);
    for (const Cell& cell : board.cells) {
      ASSERT_TRUE(cell.color == kNoColor && cell.occupied == 0 && cell.selected == 0);
    }
    for (const auto& column : game.inflow) {
      for (int32_t entry : column) ASSERT_EQ(entry, kNoColor);
    }
    EXPECT_EQ(game.scores[0], played.game.scores[0]);
    EXPECT_EQ(game.reserved416, played.game.reserved416);
    EXPECT_EQ(game.reserved418[4], played.game.reserved418[4]);
    EXPECT_EQ(game.bursts, played.game.bursts);
    Settings expectedSettings = played.settings;
    expectedSettings.pulseEnabled = 1;
    EXPECT_TRUE(SameBytes(settings, expectedSettings));
    EXPECT_TRUE(SameBytes(stats, played.stats));
    EXPECT_EQ(status.reserved60[15], played.status.reserved60[15]);
    // Loading never writes.
    EXPECT_EQ(ReadBytes(StateFile()), bytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"});
  }
}

// Any non-zero flag counts as set and is held as 1: a stored game whose
// flag says 2 is resumed, not half resumed and half counted anew.
TEST_F(StateFileTest, FlagWordsAreHeldAsZeroOrOne) {
  constexpr struct {
    const char* what;
    size_t offset;
  } kFlags[] = {
      {"gameInProgress", kInProgressOffset},
      {"guestGame", kStatusOffset + offsetof(StatusBlock, guestGame)},
      {"playSounds", kSettingsOffset + offsetof(Settings, playSounds)},
      {"showIntro", kSettingsOffset + offsetof(Settings, showIntro)},
      {"confirmNewGame", kSettingsOffset + offsetof(Settings, confirmNewGame)},
      {"guestMode", kSettingsOffset + offsetof(Settings, guestMode)},
      {"averageDecimals", kSettingsOffset + offsetof(Settings, averageDecimals)},
      {"burstAnimation", kBurstAnimationOffset},
      {"recordStats", GameWord(415)},
      {"a cell's occupied", CellWord(1, 0, 3)},
      {"a cell's selected", CellWord(2, 3, 4)},
  };
  const std::vector<uint8_t> intact = PlayedImage();
  for (const auto& flag : kFlags) {
    for (const int32_t value : {2, -1, static_cast<int32_t>(0x80000000u), 1}) {
      std::vector<uint8_t> bytes = intact;
      PutWord(bytes, flag.offset, value);
      LoadImage(bytes);
      SaveState();
      EXPECT_EQ(Word(ReadBytes(StateFile()), flag.offset), 1) << flag.what << " " << value;
      EXPECT_EQ(status.gameInProgress, 1) << flag.what << " " << value << ": the game goes on";
    }
  }
}

TEST_F(StateFileTest, AnyDamageLoadsIntoRecordsWithinTheirRanges) {
  const std::vector<uint8_t> intact = PlayedImage();
  std::mt19937 chance(20240611);
  std::uniform_int_distribution<size_t> word(0, kStateFileSize / 4 - 1);
  std::uniform_int_distribution<int32_t> small(-3, 30);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = intact;
    for (int k = 0; k < 3; ++k) {
      PutWord(bytes, 4 * word(chance),
              chance() % 2 ? small(chance) : static_cast<int32_t>(chance()));
    }
    if (round % 5 == 0) bytes.resize(chance() % kStateFileSize);
    LoadImage(bytes);
    const char* broken = FirstBrokenRange();
    ASSERT_EQ(broken, nullptr) << broken << " after round " << round;
  }
}

TEST_F(StateFileTest, APathWithoutItsEndIsCutAt260Units) {
  std::vector<uint8_t> bytes = PlayedImage();
  for (size_t i = 0; i < kPathUnits; ++i) {
    bytes[kPathOffset + 2 * i] = 'A';
    bytes[kPathOffset + 2 * i + 1] = 0;
  }
  LoadImage(bytes);
  EXPECT_EQ(settings.bubbleSetPath[kPathUnits - 1], u'\0');
  EXPECT_EQ(PathOf(settings), std::u16string(kPathUnits - 1, u'A'));
  EXPECT_EQ(status.gameInProgress, 1);
}

TEST_F(StateFileTest, AFailedSaveLeavesTheOldFileAndTheRecords) {
  const std::vector<uint8_t> old = PlayedImage();
  game.scores[0] = 9999;
  const Snapshot before = Take();
  {
    const FileSizeLimit limit(4096);  // the save fails inside the Board block
    SaveState();
  }
  EXPECT_EQ(ReadBytes(StateFile()), old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"});
  ExpectSame(Take(), before);

  SaveState();  // the next save tries again
  EXPECT_EQ(Word(ReadBytes(StateFile()), GameWord(5)), 9999);
}

TEST_F(StateFileTest, ASaveWithoutAFolderChangesNothingAndTheNextOneWorks) {
  WriteBytes(Folder(), {'x'});  // a plain file where the folder should be
  PlayedState();
  const Snapshot before = Take();
  SaveState();
  ExpectSame(Take(), before);
  EXPECT_EQ(ReadBytes(Folder()), std::vector<uint8_t>{'x'});

  std::filesystem::remove(Folder());
  SaveState();
  EXPECT_EQ(ReadBytes(StateFile()).size(), 8152u);
}

TEST_F(StateFileTest, TheFirstSaveMakesAPrivateFolderAndFile) {
  ASSERT_FALSE(std::filesystem::exists(Folder()));
  PlayedState();
  SaveState();
  EXPECT_EQ(Mode(Folder()), std::filesystem::perms::owner_all);
  EXPECT_EQ(Mode(StateFile()),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::file_size(StateFile()), 8152u);
}

TEST_F(StateFileTest, ATemporaryFileOfAKilledSaveDisturbsNothingAndGoesAtTheNextSave) {
  const std::vector<uint8_t> saved = PlayedImage();
  // What a save killed before its rename leaves: part of a new state.
  WriteBytes(Folder() / ".Vededuda.dat.k1ll3d", std::vector<uint8_t>(3000, 0xAB));
  LoadImage(saved);
  EXPECT_EQ(status.gameInProgress, 1);
  EXPECT_EQ(Score(), 1234);
  Score() = 4321;
  SaveState();
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"});
  LoadState();
  EXPECT_EQ(Score(), 4321);
  EXPECT_EQ(status.gameInProgress, 1);
}

// A file that is there but cannot even be opened (no read permission, as
// one left root-owned by a run under sudo) holds the player's records all
// the same: it is set aside, never replaced.
TEST_F(StateFileTest, AFileThatCannotBeOpenedIsSetAsideBeforeTheFirstSave) {
  const std::vector<uint8_t> saved = PlayedImage();
  std::filesystem::permissions(StateFile(), std::filesystem::perms::none);
  {
    const NoPermissionOverride unprivileged;
    const int probe = open(StateFile().c_str(), O_RDONLY);
    if (probe >= 0) close(probe);
    ASSERT_LT(probe, 0) << "the file must be unopenable for this test to mean anything";
    ResetRecords();
    LoadState();
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_TRUE(SameBytes(settings, DefaultSettings()));

    PlayedState();
    SaveState();
  }
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Vededuda.dat", "Vededuda.dat.unreadable"}));
  // Set aside as it was, unopenable: read back once it may be read again,
  // which anyone may do, root or not.
  const std::filesystem::path setAside = Folder() / "Vededuda.dat.unreadable";
  EXPECT_EQ(Mode(setAside), std::filesystem::perms::none);
  std::filesystem::permissions(setAside, std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadBytes(setAside), saved);
  EXPECT_EQ(ReadBytes(StateFile()).size(), 8152u);
}

// A file that is there but cannot be read (here, every read fails with an
// I/O error) may hold every record of the player: it is set aside, never
// replaced, and play is saved beside it.
TEST_F(StateFileTest, AFileThatCannotBeReadIsSetAsideBeforeTheFirstSave) {
  std::filesystem::create_directories(Folder());
  std::filesystem::create_symlink("/proc/self/mem", StateFile());
  LoadState();
  ExpectSettingsOfAMissingBlock();  // read as a file without content
  EXPECT_EQ(status.gameInProgress, 0);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"}) << "loading touches nothing";

  PlayedState();
  SaveState();
  EXPECT_EQ(std::filesystem::read_symlink(Folder() / "Vededuda.dat.unreadable"), "/proc/self/mem");
  EXPECT_EQ(ReadBytes(StateFile()).size(), 8152u);
  SaveState();
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Vededuda.dat", "Vededuda.dat.unreadable"}));
}

// A file that cannot be read run after run (a FIFO a sync tool leaves,
// say): each one is set aside under the next free name, with a line that
// tells where, and each run's game is saved.
TEST_F(StateFileTest, UnreadableFilesRunAfterRunAreAllSetAsideAndEachRunSaves) {
  std::filesystem::create_directories(Folder());
  std::vector<std::string> expected{"Vededuda.dat"};
  for (int run = 1; run <= 5; ++run) {
    std::filesystem::remove(StateFile());
    ASSERT_EQ(mkfifo(StateFile().c_str(), 0600), 0);
    LoadState();
    PlayedState();
    Score() = run;
    testing::internal::CaptureStderr();
    SaveState();
    const std::string told = testing::internal::GetCapturedStderr();
    std::string name = "Vededuda.dat.unreadable";
    if (run > 1) name += '.' + std::to_string(run);
    expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(), expected) << "run " << run;
    EXPECT_TRUE(std::filesystem::is_fifo(Folder() / name)) << "run " << run;
    ASSERT_TRUE(std::filesystem::is_regular_file(StateFile())) << "run " << run << " saved nothing";
    EXPECT_EQ(Word(ReadBytes(StateFile()), GameWord(5)), run) << "run " << run;
    EXPECT_EQ(told, "vededuda: the state file could not be read and is kept as " +
                        (Folder() / name).string() + "\n");
  }
}

// A failed save says so once, not at every burst, and again after a save worked.
TEST_F(StateFileTest, TheFirstOfARunOfFailedSavesIsToldOnStandardError) {
  PlayedState();
  const std::string told =
      "vededuda: the game could not be saved to " + StateFile().string() + " (Not a directory)\n";
  for (const char* round : {"first", "again"}) {
    std::filesystem::remove_all(Folder());
    testing::internal::CaptureStderr();
    SaveState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << round;
    std::filesystem::remove_all(Folder());
    WriteBytes(Folder(), {'x'});  // a plain file where the folder should be
    testing::internal::CaptureStderr();
    SaveState();
    SaveState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), told) << round;
  }
}

// A state file kept elsewhere (a synced folder) through a link: every save
// reaches the file it leads to, and the link stays. A link that leads
// nowhere, or into a folder no file can be made in, takes no save and is
// left as it is.
TEST_F(StateFileTest, ALinkedStateFileKeepsItsLinkAndItsTargetGetsEverySave) {
  const std::filesystem::path synced = root / "synced" / "Vededuda.dat";
  WriteBytes(synced, PlayedImage());  // what the synced folder brought
  std::filesystem::remove(StateFile());
  std::filesystem::create_symlink("../synced/Vededuda.dat", StateFile());
  LoadState();
  for (int score : {11, 22}) {
    PlayedState();
    Score() = score;
    SaveState();
    EXPECT_TRUE(std::filesystem::is_symlink(StateFile())) << score;
    EXPECT_EQ(Word(ReadBytes(synced), GameWord(5)), score);
  }
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(synced.parent_path()),
                          std::filesystem::directory_iterator()),
            1);

  for (const char* target : {"../synced/gone/Vededuda.dat", "/proc/version"}) {
    std::filesystem::remove(StateFile());
    std::filesystem::create_symlink(target, StateFile());
    if (target[0] != '/') LoadState();  // nothing there to set aside
    PlayedState();
    Score() = 33;
    testing::internal::CaptureStderr();
    SaveState();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::filesystem::read_symlink(StateFile()), target);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vededuda.dat"}) << target;
    EXPECT_NE(told.find("could not be saved"), std::string::npos) << target;
    // The link back where it leads: play went on, and the next save lands.
    std::filesystem::remove(StateFile());
    std::filesystem::create_symlink("../synced/Vededuda.dat", StateFile());
    Score() = 22;
    SaveState();
  }
  EXPECT_EQ(Word(ReadBytes(synced), GameWord(5)), 22);
}

}  // namespace
