/*
 * Runs the whole program inside a test and reads back what it did. SetUp makes a temporary data
 * folder, clears the program's globals and starts an empty script; the test may then store a state
 * file, lays its steps, and calls Run, which plays them through WinMain. The helpers that look at
 * windows, controls or the menu need a live window, so they belong inside checkpoints. The records
 * are shared globals, which is why storing a state ends by clearing them.
 */
#include "tests/support/program_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/surface.h"
#include "records/sound_cues.h"
#include "records/state_file.h"
#include "resources/program_resources.h"
#include "rules/board_text.h"
#include "shell/shell.h"
#include "tests/support/each_test_apart.h"
#include "view/main_window.h"
#include "view/surfaces.h"

// The handles are only forgotten here, not released. firstActivation is the one value that starts
// at 1 rather than zero or null.
void ResetProgramState() {
  ZeroRecords();
  MainWindow = nullptr;
  ColorDepth = 0;
  MenuBar = nullptr;
  ModuleInstance = nullptr;
  firstActivation = 1;
  SpriteSheet = nullptr;
  PulseSheet = nullptr;
  SpriteDC = nullptr;
  BackBuffer = nullptr;
  BackBufferBitmap = nullptr;
  BackBufferPrevious = nullptr;
  FocusDC = nullptr;
  FocusBitmap = nullptr;
}

int CueOf(const SoundLogEntry& sound) {
  const std::u16string_view name = sound.name;
  for (const CueSound& known : CueSounds()) {
    // A cue may have no resource name, so that is tested before it is compared.
    if (name == known.file || (known.resource && name == known.resource))
      return static_cast<int>(known.cue);
  }
  return 0;
}

// Each UTF-16 unit is cut to one char, so only ASCII text comes through unchanged.
std::string Narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// The window manager keeps a registered class for the life of the process,
// as the device does, so the program can start once a process: each test
// runs in a process of its own (tests/support/each_test_apart.h).
void ProgramTest::SetUp() {
  // A failed assertion leaves SetUp at once with root still empty, which TearDown takes as nothing
  // to remove.
  ASSERT_TRUE(ClaimProgramStart())
      << "the program has run in this process before; program tests run each in a process "
         "of its own (RunEachTestApart)";
  std::string pattern = (std::filesystem::temp_directory_path() / "vededuda-shell-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root = pattern;
  // Set before WinMain runs, so that the program's data lands under root; DataFolder and StatePath
  // build on the same folder.
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  setenv("VEDEDUDA_HELP_DIR", VEDEDUDA_HELP_PAGES, 1);
  ResetProgramState();
  SetModuleResources(ProgramResources());
  script::Reset();
  HeadlessSetRandom(1000);
  screenSaved = false;
}

void ProgramTest::TearDown() {
  if (root.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void ProgramTest::TapControl(int id, Where where) {
  // The control is looked up when the step is reached, because its window need not exist while the
  // script is being laid. The tap is then added 1 ms ahead, before a next step laid the usual 20
  // ms later.
  Then([id, where] {
    HWND control = GetDlgItem(GetActiveWindow(), id);
    ASSERT_NE(control, nullptr) << "no control " << id << " in the active window";
    RECT r{};
    GetWindowRect(control, &r);
    const int y = (r.top + r.bottom) / 2;
    // A window's right edge lies just outside it, so both ends are hit at their third pixel: for a
    // control from 100 to 200, x is 102, 150 or 197.
    const int x = where == Where::Left    ? r.left + 2
                  : where == Where::Right ? r.right - 3
                                          : (r.left + r.right) / 2;
    HeadlessScript({ScriptStep(HeadlessNow() + 1, ScriptStep::What::Tap, x, y)});
  });
}

void ProgramTest::Pick(POINT item) {
  Tap(kMenuButton);
  Tap(item);
}

int ProgramTest::Run() {
  const int exitCode = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  // Checked only after WinMain returns, since a checkpoint may still run until then.
  script::ExpectEveryCheckpointRan();
  return exitCode;
}

std::filesystem::path ProgramTest::DataFolder() const { return root / "vededuda"; }
std::filesystem::path ProgramTest::StatePath() const { return DataFolder() / "Vededuda.dat"; }
bool ProgramTest::StateExists() const { return std::filesystem::exists(StatePath()); }

// A missing file gives an empty vector, the same as an empty file; StateExists tells them apart.
std::vector<uint8_t> ProgramTest::StateBytes() const {
  std::ifstream in(StatePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ProgramTest::UseDefaults() {
  settings = DefaultSettings();
  status = DefaultStatus();
}

// The order matters: the records are written first and then cleared, so the program under test can
// get them only by loading the file.
void ProgramTest::StoreState() {
  SaveState();
  ResetProgramState();
}

void ProgramTest::StoreGame(const char* boardText, GameStyle style, int32_t inflowColor) {
  // Version 0 is taken to mean that no defaults are in place yet; records a test has changed after
  // UseDefaults are kept.
  if (status.version == 0) UseDefaults();
  // Text that does not parse ends the function here, before a state file is written.
  ASSERT_TRUE(ParseBoard(boardText)) << boardText;
  game.style = style;
  game.cellSize = kCellSize;
  game.colorCount = kColorCount;
  game.recordStats = 1;
  for (auto& column : game.inflow) {
    for (int32_t& entry : column) entry = inflowColor;
  }
  settings.nextStyle = style;
  status.gameInProgress = 1;
  StoreState();
}

std::vector<int> ProgramTest::Cues() const {
  std::vector<int> cues;
  for (const SoundLogEntry& sound : HeadlessSoundLog()) cues.push_back(CueOf(sound));
  return cues;
}

COLORREF ScreenAt(int x, int y) { return ColorFromPixel(HeadlessPixel(x, y)); }

std::vector<uint32_t> ScreenPixels() {
  const Surface& screen = HeadlessScreen();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < screen.height; ++y) {
    // Rows lie stride pixels apart, which may be more than width, so they are copied one by one
    // without the padding.
    const uint32_t* row = screen.pixels + static_cast<ptrdiff_t>(y) * screen.stride;
    pixels.insert(pixels.end(), row, row + screen.width);
  }
  return pixels;
}

void ProgramTest::ScreenOnFailure(const char* what) {
  // One picture a test: the first failing checkpoint saves it, and later ones leave it alone.
  if (!HasFailure() || screenSaved) return;
  screenSaved = true;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string path =
      std::string(info->test_suite_name()) + "_" + info->name() + "_" + what + ".png";
  HeadlessWritePng(path);
  ADD_FAILURE() << "the screen is in " << path;
}

std::u16string ProgramTest::WindowText(HWND window) {
  // Holds 127 characters and the closing null; longer text is cut.
  WCHAR text[128]{};
  GetWindowTextW(window, text, 128);
  return text;
}

std::u16string ProgramTest::FieldText(int id) {
  return WindowText(GetDlgItem(GetActiveWindow(), id));
}

bool ProgramTest::Ticked(int id) {
  return SendDlgItemMessageW(GetActiveWindow(), id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ProgramTest::Selected(int id) {
  return static_cast<int>(SendDlgItemMessageW(GetActiveWindow(), id, LB_GETCURSEL, 0, 0));
}

// Reads the item's state by changing it: EnableMenuItem returns the previous state, so the item is
// grayed and then put back as it was. The result is -1 when the menu has no such item, which fails
// the test.
bool ProgramTest::UndoGrayed() {
  auto menu = reinterpret_cast<HMENU>(SendMessageW(MenuBar, SHCMBM_GETSUBMENU, 0, Command::Menu));
  const DWORD before = EnableMenuItem(menu, 106, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, 106, MF_BYCOMMAND | before);
  EXPECT_NE(before, static_cast<DWORD>(-1)) << "the menu has an Undo item";
  return before == MF_GRAYED;
}
