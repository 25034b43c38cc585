// Loading and saving the state file. The blocks are the records' own memory,
// in file order; loading reads the whole file into a buffer first, so no
// byte of the file can land outside a record, and then checks every count
// and index the rules and the view will use.
#include "records/state_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/files.h"

static_assert(std::endian::native == std::endian::little,
              "the file's words are little-endian and are written as raw memory");

namespace {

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
// that fails keeps what came before it.
size_t ReadWholeFile(HANDLE file, std::span<std::byte, kStateFileSize> buffer) {
  size_t got = 0;
  while (got < buffer.size()) {
    DWORD read = 0;
    const BOOL ok = ReadFile(file, buffer.data() + got, static_cast<DWORD>(buffer.size() - got),
                             &read, nullptr);
    got += std::min<size_t>(read, buffer.size() - got);
    if (!ok || read == 0) break;
  }
  return got;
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
  return true;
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
  const HANDLE file = CreateFileW(kStatePath, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    settings = DefaultSettings();
    status = DefaultStatus();
    BringToCurrentVersion();
    return;
  }
  std::array<std::byte, kStateFileSize> buffer{};
  const size_t length = ReadWholeFile(file, buffer);
  CloseHandle(file);
  CopyBlocks(buffer, length);
  BringToCurrentVersion();
  KeepWithinRecords();
}

void SaveState() {
  const HANDLE file = CreateFileW(kStatePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // A write that fails marks the handle, and closing it then keeps the old file.
  for (const Block& block : Blocks()) {
    DWORD written = 0;
    if (!WriteFile(file, block.bytes, static_cast<DWORD>(block.size), &written, nullptr)) break;
  }
  CloseHandle(file);
}
