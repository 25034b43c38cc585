// The numbers of the program's resources, commands and dialog controls.
// The resource tables, the shell, the records and the tests all name them
// from here, so a number is written once.
#pragma once

// Commands of the menu and of the menu bars' buttons.
namespace Command {
constexpr int New = 101;
constexpr int About = 103;
constexpr int Options = 104;
constexpr int Undo = 106;
constexpr int Statistics = 107;
constexpr int Exit = 110;
constexpr int Menu = 888;  // the main bar's drop-down button: no command of its own
}  // namespace Command

// Commands of the dialogs' menu bars.
namespace DialogCommand {
constexpr int Done = 122;
constexpr int New = Command::New;  // the result dialogs start the next game
constexpr int Reset = 127;
}  // namespace DialogCommand

// Menu bars of the dialogs.
namespace DialogBar {
constexpr unsigned Done = 121;       // About, Options
constexpr unsigned DoneNew = 124;    // the result dialogs
constexpr unsigned DoneReset = 125;  // Statistics
}  // namespace DialogBar

// The strings of the menu bars' labels.
namespace BarLabel {
constexpr unsigned New = 119;
constexpr unsigned Menu = 120;
constexpr unsigned Done = 123;
constexpr unsigned Reset = 126;
}  // namespace BarLabel

// The main window's menu bar, its menu and the dialogs.
namespace Resource {
constexpr unsigned MainMenuBar = 12;
constexpr int GameMenu = 100;
constexpr int AboutDialog = 1020;
constexpr int OptionsDialog = 1040;
constexpr int StatisticsDialog = 1060;
constexpr int GameOverDialog = 1000;
constexpr int GameOverFeedingDialog = 1007;  // Continuous and MegaShift: no bonus rows
constexpr int HighScoreDialog = 1010;
constexpr int HighScoreFeedingDialog = 1017;
constexpr int GuestDialog = 1080;
}  // namespace Resource

namespace OptionsControl {
constexpr int PlaySounds = 1041;
constexpr int GuestMode = 1044;
constexpr int StyleList = 1046;
constexpr int BubbleList = 1048;
constexpr int StyleArrows = 1051;
constexpr int BubbleArrows = 1052;
}  // namespace OptionsControl

namespace StatisticsControl {
constexpr int StyleList = 1061;
constexpr int Games = 1062;
constexpr int Average = 1063;
constexpr int High = 1064;
constexpr int BigBurst = 1065;
constexpr int StyleArrows = 1077;
}  // namespace StatisticsControl

// The result dialogs' value fields, numbered from the first one: game
// score, bonus, total, average, games played.
namespace ResultField {
constexpr int GameOver = 1002;   // 1002 .. 1006, in both game-over dialogs
constexpr int HighScore = 1012;  // 1012 .. 1016
constexpr int Guest = 1082;      // 1082 .. 1084: no average, no games played
constexpr int GameScore = 0;     // offsets from the first field
constexpr int Bonus = 1;
constexpr int Total = 2;
constexpr int Average = 3;
constexpr int GamesPlayed = 4;
}  // namespace ResultField
