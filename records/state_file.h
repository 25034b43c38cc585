// The state file: the Board, the GameRecord, the StatusBlock, the Settings
// and the StatsTable, written one after the other as raw little-endian
// memory, 8152 bytes, no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include "rules/bubble_set.h"
#include "rules/records.h"

inline constexpr char16_t kStatePath[] = u"\\Windows\\Vededuda.dat";
constexpr int32_t kStateVersion = 120;

// Where each block lies in the file.
constexpr size_t kBoardOffset = 0;
constexpr size_t kGameOffset = kBoardOffset + sizeof(Board);
constexpr size_t kStatusOffset = kGameOffset + sizeof(GameRecord);
constexpr size_t kSettingsOffset = kStatusOffset + sizeof(StatusBlock);
constexpr size_t kStatsOffset = kSettingsOffset + sizeof(Settings);
constexpr size_t kStateFileSize = kStatsOffset + sizeof(StatsTable);
static_assert(kGameOffset == 5120 && kStatusOffset == 6812 && kSettingsOffset == 6936 &&
              kStatsOffset == 7512 && kStateFileSize == 8152);

inline constexpr char16_t kDefaultBubbleSetPath[] = u"Colorful Bubbles";

// What a first start uses, and the values the Options dialog starts from.
constexpr Settings DefaultSettings() {
  Settings s{};
  s.playSounds = 1;
  s.showIntro = 1;
  s.confirmNewGame = 1;
  s.guestMode = 0;
  s.nextStyle = GameStyle::Standard;
  s.slotCount = 1;
  s.averageDecimals = 0;
  s.bubbleSet = BubbleSet::Colorful;
  s.pulseEnabled = PulseFor(s.bubbleSet);
  s.burstAnimation = 1;
  for (size_t i = 0; i < std::size(kDefaultBubbleSetPath); ++i) {
    s.bubbleSetPath[i] = kDefaultBubbleSetPath[i];
  }
  return s;
}

constexpr StatusBlock DefaultStatus() {
  StatusBlock s{};
  s.slotCount = 1;
  s.activeSlot = 0;
  s.gameInProgress = 0;
  s.guestGame = 0;
  s.version = kStateVersion;
  return s;
}

// Reads the file into the records (defaults when there is none). Whatever
// the file holds, the records come out within their ranges and every flag
// word 0 or 1: a stored game that breaks them is dropped, see
// DropStoredGame in state_file.cpp. Never writes the file.
void LoadState();
// Replaces the file whole with the records; a failed save leaves the old
// file and the records as they were, and the first of a run of failed
// saves says so in one line on standard error. A file that existed at the
// load but could not be read is first renamed to "Vededuda.dat.unreadable"
// (or .2, .3 and on, the first free name), with one line on standard error;
// while that cannot be done, nothing is saved.
void SaveState();
