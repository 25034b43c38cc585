// Loading and saving the state file. The blocks are the records' own memory,
// in file order; loading reads the whole file into a buffer first, so no
// byte of the file can land outside a record, and then checks every count
// and index the rules and the view will use.
#include "records/state_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/files.h"

static_assert(std::endian::native == std::endian::little,
              "the file's words are little-endian and are written as raw memory");

namespace {

// Where a state file that exists but could not be read is set aside:
// "<state>.unreadable", then ".2", ".3" and on, the first name that is free;
// one of them is never replaced either.
constexpr std::u16string_view kSetAsideName = u"\\Windows\\Vededuda.dat.unreadable";
constexpr size_t kSetAsideUnits = kSetAsideName.size() + 1 + 20 + 1;  // ".<uint64>" and the NUL

// The file at start-up existed but could not be read whole: the player's
// records may be in it, so it is set aside before the first save replaces
// it. A run that cannot set it aside saves nothing.
bool setAsideFirst = false;
// A save failed and nothing was saved since: the player was told once.
bool saveFailing = false;

constexpr int32_t kFirstVersionWithBurstChoice = 111;
constexpr int32_t kFirstVersionWithBubbleSetPath = 120;

struct Block {
  std::byte* bytes;
  size_t size;
  size_t offset;  // in the file
};

// The five blocks in file order.
std::array<Block, 5> Blocks() {
  return {{
      {reinterpret_cast<std::byte*>(&board), sizeof board, kBoardOffset},
      {reinterpret_cast<std::byte*>(&game), sizeof game, kGameOffset},
      {reinterpret_cast<std::byte*>(&status), sizeof status, kStatusOffset},
      {reinterpret_cast<std::byte*>(&settings), sizeof settings, kSettingsOffset},
      {reinterpret_cast<std::byte*>(&stats), sizeof stats, kStatsOffset},
  }};
}

void SetBubbleSetPath(std::u16string_view path) {
  std::fill(std::begin(settings.bubbleSetPath), std::end(settings.bubbleSetPath), u'\0');
  std::copy(path.begin(), path.end(), settings.bubbleSetPath);
}

// Reads up to kStateFileSize bytes; returns how many the file gave. A read
// that fails keeps what came before it, and says so in `failed`.
size_t ReadWholeFile(HANDLE file, std::span<std::byte, kStateFileSize> buffer, bool* failed) {
  size_t got = 0;
  while (got < buffer.size()) {
    DWORD read = 0;
    const BOOL ok = ReadFile(file, buffer.data() + got, static_cast<DWORD>(buffer.size() - got),
                             &read, nullptr);
    got += std::min<size_t>(read, buffer.size() - got);
    if (!ok) *failed = true;
    if (!ok || read == 0) break;
  }
  return got;
}

// The n-th set-aside name (from 1), NUL-terminated.
void SetAsideName(uint64_t n, std::span<char16_t, kSetAsideUnits> out) {
  auto end = std::copy(kSetAsideName.begin(), kSetAsideName.end(), out.begin());
  if (n > 1) {
    char digits[21];
    const int length =
        std::snprintf(digits, sizeof digits, ".%llu", static_cast<unsigned long long>(n));
    end = std::copy(digits, digits + length, end);
  }
  *end = u'\0';
}

// One line on standard error, for a player who looks for lost records: the
// screen stays as the game has it.
void Tell(const char* what, LPCWSTR name, int error) {
  char path[kHostPathBytes];
  if (!HostPathTo(name, path)) std::strcpy(path, "the data folder");
  if (error != 0) {
    std::fprintf(stderr, "vededuda: %s %s (%s)\n", what, path, std::strerror(error));
  } else {
    std::fprintf(stderr, "vededuda: %s %s\n", what, path);
  }
}

// True when the file is out of the way: set aside, or gone by itself.
// Names are tried for as long as each one is taken.
bool SetUnreadableFileAside() {
  std::array<char16_t, kSetAsideUnits> name{};
  for (uint64_t n = 1;; ++n) {
    SetAsideName(n, name);
    if (MoveFileW(kStatePath, name.data())) {
      Tell("the state file could not be read and is kept as", name.data(), 0);
      return true;
    }
    const int error = errno;
    if (GetFileAttributesW(kStatePath) == INVALID_FILE_ATTRIBUTES) return true;
    if (GetFileAttributesW(name.data()) == INVALID_FILE_ATTRIBUTES) {
      errno = error;
      return false;  // not for want of a name
    }
  }
}

// Tells of the first failure of a run of them; a save that works ends the run.
void SaveEnded(bool saved, int error) {
  if (!saved && !saveFailing) Tell("the game could not be saved to", kStatePath, error);
  saveFailing = !saved;
}

// A block the file holds in part takes zero for its missing bytes (the
// buffer is zero there); a block wholly beyond the end is not touched.
void CopyBlocks(std::span<const std::byte, kStateFileSize> buffer, size_t length) {
  for (const Block& block : Blocks()) {
    if (block.offset >= length) continue;
    std::memcpy(block.bytes, buffer.data() + block.offset, block.size);
  }
}

void BringToCurrentVersion() {
  if (status.version < kFirstVersionWithBurstChoice) settings.burstAnimation = 1;
  if (status.version < kFirstVersionWithBubbleSetPath) SetBubbleSetPath(kDefaultBubbleSetPath);
  settings.pulseEnabled = PulseFor(settings.bubbleSet);
  status.version = kStateVersion;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Any non-zero flag read counts as set; held as 1, so that a test of a flag
// for 1 and one for 0 never both fail on the same word.
void ReduceFlags() {
  for (int32_t* flag : {&status.gameInProgress, &status.guestGame, &settings.playSounds,
                        &settings.showIntro, &settings.confirmNewGame, &settings.guestMode,
                        &settings.averageDecimals, &settings.burstAnimation, &game.recordStats}) {
    *flag = *flag != 0 ? 1 : 0;
  }
  for (Cell& cell : board.cells) {
    cell.occupied = cell.occupied != 0 ? 1 : 0;
    cell.selected = cell.selected != 0 ? 1 : 0;
  }
}

// A prepared column brings 1..rows bubbles from its bottom entry up; one
// whose bottom entry is empty would leave a hole in the middle of play.
bool QueueIsSound() {
  if (!Feeds(game.style)) return true;  // the other styles never read it
  return std::none_of(std::begin(game.inflow), std::end(game.inflow),
                      [](const auto& column) { return column[0] == kNoColor; });
}

bool CellIsSound(const Cell& cell) {
  if (!InRange(cell.color, kNoColor, kColorCount - 1)) return false;
  return (cell.occupied != 0) == (cell.color != kNoColor);
}

bool StoredGameIsSound() {
  const auto style = static_cast<int32_t>(game.style);
  if (!InRange(game.columns, 1, kBoardEdge) || !InRange(game.rows, 1, kBoardEdge) ||
      !InRange(style, 0, 3) || !InRange(game.inflowPosition, 0, kQueueColumns - 1) ||
      game.cellSize != kCellSize || !InRange(status.activeSlot, 0, kScoreSlots - 1)) {
    return false;
  }
  if (!std::all_of(std::begin(board.cells), std::end(board.cells), CellIsSound)) return false;
  for (const auto& column : game.inflow) {
    for (int32_t entry : column) {
      if (!InRange(entry, kNoColor, kColorCount - 1)) return false;
    }
  }
  return QueueIsSound();
}

// A stored game that breaks the records' ranges is not resumed, and what
// is left of it is made safe to draw and to index: an empty 1 x 1 board of
// the Standard style with an empty queue, score slot 0. Scores, seed,
// counters and the reserved words stay as read; settings and statistics are
// not touched.
void DropStoredGame() {
  status.gameInProgress = 0;
  status.activeSlot = 0;
  for (Cell& cell : board.cells) cell = Cell{kNoColor, 0, 0, 0, 0};
  game.columns = 1;
  game.rows = 1;
  game.style = GameStyle::Standard;
  game.cellSize = kCellSize;
  for (auto& column : game.inflow) std::fill(std::begin(column), std::end(column), kNoColor);
  game.inflowPosition = 0;
}

// Every index read from the file is kept inside its record.
void KeepWithinRecords() {
  auto& path = settings.bubbleSetPath;
  if (std::find(std::begin(path), std::end(path), u'\0') == std::end(path)) {
    path[kPathUnits - 1] = u'\0';
  }
  if (!StoredGameIsSound()) DropStoredGame();
}

}  // namespace

void LoadState() {
  settings = Settings{};
  status = StatusBlock{};
  stats = StatsTable{};
  const HANDLE file = CreateFileW(kStatePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A link that leads nowhere is no file to keep: saves through it fail,
    // and the link stays for when its target comes back.
    const HANDLE there = CreateFileW(kStatePath, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    setAsideFirst = there != INVALID_HANDLE_VALUE;
    if (setAsideFirst) CloseHandle(there);
    settings = DefaultSettings();
    status = DefaultStatus();
    BringToCurrentVersion();
    return;
  }
  std::array<std::byte, kStateFileSize> buffer{};
  bool failed = false;
  const size_t length = ReadWholeFile(file, buffer, &failed);
  CloseHandle(file);
  setAsideFirst = failed;
  CopyBlocks(buffer, length);
  BringToCurrentVersion();
  ReduceFlags();
  KeepWithinRecords();
}

void SaveState() {
  if (setAsideFirst) {
    if (!SetUnreadableFileAside()) {
      SaveEnded(false, errno);
      return;
    }
    setAsideFirst = false;
  }
  const HANDLE file = CreateFileW(kStatePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SaveEnded(false, errno);
    return;
  }
  // A write that fails marks the handle, and closing it then keeps the old file.
  int error = 0;
  for (const Block& block : Blocks()) {
    DWORD written = 0;
    if (!WriteFile(file, block.bytes, static_cast<DWORD>(block.size), &written, nullptr)) {
      error = errno;
      break;
    }
  }
  const bool closed = CloseHandle(file) != FALSE;
  SaveEnded(closed, error != 0 ? error : errno);
}
