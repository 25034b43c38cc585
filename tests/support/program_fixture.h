// The whole program on the headless backend. Each test starts from records
// as a fresh process has them, in an empty data folder of its own, lays
// down a script of taps, keys and checkpoints on the virtual clock, and runs
// WinMain to its end; when the script is played out the run ends by itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "rules/records.h"
#include "tests/support/screen_points.h"
#include "tests/support/script.h"

// Puts every record, run-time word and shell value back as a fresh process
// has them.
void ResetProgramState();

// The number of the cue behind a logged sound, by the file or resource it
// was played by, through the game's table of cues; 0 for a sound that no
// cue plays.
int CueOf(const SoundLogEntry& sound);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The script (tests/support/script.h), one step kStep after the one
  // before, from `StartAt`.
  static constexpr DWORD kStep = script::kStep;
  // Longer than a burst takes with its pauses, for checks after one.
  static constexpr DWORD kBurstTime = 600;
  static void StartAt(DWORD time) { script::StartAt(time); }
  static void Tap(int x, int y) { script::Tap(x, y); }
  static void Tap(POINT p) { script::Tap(p.x, p.y); }
  static void Key(UINT key) { script::Key(key); }
  // The key pressed while the modifier is held.
  static void KeyWith(UINT modifier, UINT key) { script::KeyWith(modifier, key); }
  static void Event(ScriptStep::What what) { script::Event(what); }
  static void Wait(DWORD milliseconds) { script::Wait(milliseconds); }
  static void Then(std::function<void()> check) { script::Then(std::move(check)); }
  // Taps a control of the window that is active when the step comes: its
  // middle, or just inside its left or right end (an up-down's arrows).
  enum class Where { Middle, Left, Right };
  void TapControl(int id, Where where = Where::Middle);
  // Opens the game's menu and picks an item.
  void Pick(POINT item);
  static DWORD ScriptTime() { return script::Time(); }

  // WinMain to its end; its exit code. Every checkpoint laid must have run.
  int Run();

  // The state file and what it holds.
  std::filesystem::path StatePath() const;
  std::vector<uint8_t> StateBytes() const;
  bool StateExists() const;
  // Writes the state file from the records as they are now, then puts the
  // records back as a fresh process has them.
  void StoreState();
  // A stored game of the style with the board given as text, counted; the
  // other records are the defaults, or what UseDefaults and the test made.
  // The prepared columns hold bubbles of inflowColor, or nothing for -1.
  void StoreGame(const char* boardText, GameStyle style = GameStyle::Standard,
                 int32_t inflowColor = 1);
  // The defaults a first start writes, ready to be changed before StoreState.
  void UseDefaults();
  // The data folder, for sound files that stand in for the built-in ones.
  std::filesystem::path DataFolder() const;

  // The cues played so far, in order.
  std::vector<int> Cues() const;
  // Writes the screen to <test>_<what>.png in the working folder when the
  // test has failed so far; call it after the pixel checks of a checkpoint.
  void ScreenOnFailure(const char* what);

  // The window that is active now, and the text of one of its fields.
  static std::u16string FieldText(int id);
  static std::u16string WindowText(HWND window);
  // Whether a check box of the active dialog is ticked; the entry a list
  // of it has selected.
  static bool Ticked(int id);
  static int Selected(int id);
  // Whether the Undo item of the game's menu is grayed.
  static bool UndoGrayed();

 private:
  std::filesystem::path root;
  bool screenSaved = false;
};

std::string Narrow(const std::u16string& text);

// The colour of a pixel of the logical screen as presented.
COLORREF ScreenAt(int x, int y);
// Every pixel of the logical screen as presented, 0x00RRGGBB, row after row.
std::vector<uint32_t> ScreenPixels();
