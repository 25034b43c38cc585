// The program's dialogs, menu, menu bars and strings, as tables. Positions
// and sizes of dialogs and controls are in dialog units.
#include "resources/resource_parts.h"

#include <array>
#include <cstddef>

#include "platform/shell_ui.h"
#include "resources/resource_ids.h"

namespace {

// Builds the dialogs, the game menu, the menu bars and their labels as constant tables and hands
// them out as one list of entries. Small helpers fill in each control's class and style, arrays of
// controls go into templates, and Entry ties each template to its resource type and number.
// Buttons name their labels, and the main bar its menu, by number, so those numbers must match
// entries of kEntries.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE;
constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCheckBox = kVisible | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kList = kVisible | WS_TABSTOP | WS_BORDER;
// A spinner's arrows: beside the list before it, stepping it and wrapping.
constexpr DWORD kSpinner =
    kVisible | UDS_HORZ | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_WRAP | UDS_ARROWKEYS;

// With SS_BITMAP the text of the control is the name of a bitmap resource, so it must match an
// RT_BITMAP entry.
constexpr DialogControl Picture(LPCWSTR bitmap, int x, int y, int cx = 0, int cy = 0) {
  return {u"STATIC", bitmap, IDC_STATIC, x, y, cx, cy, kVisible | SS_BITMAP};
}
// Labels, centred texts and pictures all share IDC_STATIC, so none can be picked out by its id;
// text that changes at run time belongs in a Value.
constexpr DialogControl Label(LPCWSTR text, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", text, IDC_STATIC, x, y, cx, cy, kVisible | SS_LEFT};
}
constexpr DialogControl Centred(LPCWSTR text, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", text, IDC_STATIC, x, y, cx, cy, kVisible | SS_CENTER};
}
// Has an id of its own so that it can be set at run time; it reads "0" until then.
constexpr DialogControl Value(int id, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", u"0", id, x, y, cx, cy, kVisible | SS_LEFT};
}
constexpr DialogControl CheckBox(int id, LPCWSTR text, int x, int y, int cx, int cy) {
  return {u"BUTTON", text, id, x, y, cx, cy, kCheckBox};
}
constexpr DialogControl List(int id, int x, int y, int cx, int cy) {
  return {u"LISTBOX", u"", id, x, y, cx, cy, kList};
}
// UDS_AUTOBUDDY takes the control created just before as the partner, so a Spinner must directly
// follow its List in the table. Position and size are zero because UDS_ALIGNRIGHT places it
// against that partner's right edge. It is no tab stop itself: the list is, and UDS_ARROWKEYS lets
// the arrow keys step it.
constexpr DialogControl Spinner(int id) {
  return {u"msctls_updown32", u"", id, 0, 0, 0, 0, kSpinner};
}

// About.
constexpr DialogControl kAboutControls[] = {
    Picture(u"BMP_ABOUT", 21, 5, 40, 25),
    Centred(u"Vededuda " VEDEDUDA_VERSION, 0, 56, 102),
    Centred(u"A bubble puzzle game", 0, 65, 102),
    Centred(u"The Vededuda project", 0, 74, 102),
};
constexpr DialogTemplate kAbout{kDialogStyle, 0, 0, 136, 100, nullptr, 0, kAboutControls};

// Options.
constexpr DialogControl kOptionsControls[] = {
    Picture(u"BMP_OPTIONS", 5, 5),
    CheckBox(OptionsControl::PlaySounds, u"Play Sounds", 5, 19, 80, 10),
    CheckBox(OptionsControl::GuestMode, u"Guest Mode", 5, 31, 80, 10),
    Label(u"Style:", 5, 44, 34),
    List(OptionsControl::StyleList, 40, 43, 57, 10),
    Spinner(OptionsControl::StyleArrows),
    Label(u"Bubbles:", 5, 55, 34),
    List(OptionsControl::BubbleList, 40, 55, 57, 10),
    Spinner(OptionsControl::BubbleArrows),
};
constexpr DialogTemplate kOptions{kDialogStyle, 0, 0, 136, 77, nullptr, 0, kOptionsControls};

// Statistics.
constexpr DialogControl kStatisticsControls[] = {
    Picture(u"BMP_STATS", 5, 5),
    Label(u"Style:", 5, 22, 30),
    List(StatisticsControl::StyleList, 40, 21, 57, 10),
    Spinner(StatisticsControl::StyleArrows),
    Label(u"Games", 5, 33, 30),
    Label(u"Average", 5, 43, 30),
    Label(u"High", 5, 53, 30),
    Label(u"Big Burst", 5, 63, 35),
    Value(StatisticsControl::Games, 45, 33, 30),
    Value(StatisticsControl::Average, 45, 43, 30),
    Value(StatisticsControl::High, 45, 53, 30),
    Value(StatisticsControl::BigBurst, 45, 63, 30),
};
constexpr DialogTemplate kStatistics{kDialogStyle, 0,         0, 100,
                                     120,          u"System", 5, kStatisticsControls};

// The result dialogs: a header picture, then label and value rows 9 units apart.
constexpr int kRowY[] = {20, 29, 38, 47, 56};
// kRowY has five positions; the tables are constexpr, so a sixth row fails to compile.
constexpr DialogControl Row(int row, LPCWSTR label) { return Label(label, 5, kRowY[row], 60); }
// The value on a row: the dialog's first field plus the offset of its kind.
constexpr DialogControl RowValue(int row, int firstField, int kind) {
  // The id follows the kind, not the row: in the game-over dialogs Average is 1002 + 3 = 1005,
  // whether it stands on row 3 of the counted rows or on row 1 of the feeding rows.
  return Value(firstField + kind, 68, kRowY[row], 60);
}

// A row of a result dialog: its label and the kind of value beside it.
struct ResultRow {
  LPCWSTR label;
  int kind;  // a ResultField offset
};
using namespace ResultField;
// clang-format off
constexpr ResultRow kCountedRows[] = {
    {u"Game Score:",    GameScore},
    {u"Bubble Bonus:",  Bonus},
    {u"Total Score:",   Total},
    {u"Average Score:", Average},
    {u"Games Played:",  GamesPlayed},
};
// Continuous and MegaShift: no bonus rows.
constexpr ResultRow kFeedingRows[] = {
    {u"Game Score:",    GameScore},
    {u"Average Score:", Average},
    {u"Games Played:",  GamesPlayed},
};
// A guest game is never counted: its rows show the bonus and the total.
constexpr ResultRow kGuestRows[] = {
    {u"Game Score:",   GameScore},
    {u"Bubble Bonus:", Bonus},
    {u"Total Score:",  Total},
};
// clang-format on

// The controls of a result dialog: the picture, then each row's label and
// value, the values numbered from the dialog's first field.
template <size_t N>
constexpr std::array<DialogControl, 1 + 2 * N> ResultControls(LPCWSTR picture, int firstField,
                                                              const ResultRow (&rows)[N]) {
  // One picture and two controls a row, so five rows make 11. Row r takes slots 1 + 2r and 2 + 2r;
  // row 4 fills 9 and 10, which leaves no slot unset.
  std::array<DialogControl, 1 + 2 * N> controls{};
  controls[0] = Picture(picture, 5, 5);
  for (int row = 0; row < static_cast<int>(N); ++row) {
    controls[1 + 2 * row] = Row(row, rows[row].label);
    controls[2 + 2 * row] = RowValue(row, firstField, rows[row].kind);
  }
  return controls;
}
constexpr auto kGameOverControls = ResultControls(u"BMP_GAME_OVER", GameOver, kCountedRows);
// Only the fields 1002, 1005 and 1006 exist here; there is no control for the bonus or the total.
constexpr auto kGameOverFeedingControls = ResultControls(u"BMP_GAME_OVER", GameOver, kFeedingRows);
constexpr auto kHighScoreControls = ResultControls(u"BMP_HIGH_SCORE", HighScore, kCountedRows);
constexpr auto kHighScoreFeedingControls =
    ResultControls(u"BMP_HIGH_SCORE", HighScore, kFeedingRows);
constexpr auto kGuestControls = ResultControls(u"BMP_GAME_OVER", Guest, kGuestRows);

constexpr DialogTemplate kGameOver{kDialogStyle, 0, 0, 136, 83, nullptr, 0, kGameOverControls};
constexpr DialogTemplate kGameOverFeeding{kDialogStyle, 0,       0, 136,
                                          83,           nullptr, 0, kGameOverFeedingControls};
constexpr DialogTemplate kHighScore{kDialogStyle, 0, 0, 136, 83, nullptr, 0, kHighScoreControls};
constexpr DialogTemplate kHighScoreFeeding{kDialogStyle, 0,       0, 136,
                                           83,           nullptr, 0, kHighScoreFeedingControls};
// Three rows end at 38 + 10 = 48, so this dialog is lower than the five-row ones, whose last row
// ends at 66.
constexpr DialogTemplate kGuest{kDialogStyle, 0, 0, 136, 63, nullptr, 0, kGuestControls};

// The game's menu, the popup of the main menu bar's "Menu" button.
constexpr MenuItemTemplate kGameMenuItems[] = {
    {u"Undo", Command::Undo, MF_STRING},
    {u"New Game", Command::New, MF_STRING},
    {nullptr, 0, MF_SEPARATOR},
    {u"Statistics", Command::Statistics, MF_STRING},
    {u"Options", Command::Options, MF_STRING},
    {nullptr, 0, MF_SEPARATOR},
    {u"About", Command::About, MF_STRING},
    {u"Exit", Command::Exit, MF_STRING},
};
// kMenuButton opens a popup by its index in this array, so another popup placed first would change
// what that button opens.
constexpr MenuPopupTemplate kGameMenuPopups[] = {{u"Menu", kGameMenuItems}};
constexpr MenuTemplate kGameMenu{kGameMenuPopups};

// Menu bars; labels are numbers of the string table.
constexpr MenuBarButton kNewButton{Command::New, BarLabel::New, false, 0};
constexpr MenuBarButton kMenuButton{Command::Menu, BarLabel::Menu, true, 0};  // opens popup 0
constexpr MenuBarButton kDoneButton{DialogCommand::Done, BarLabel::Done, false, 0};
constexpr MenuBarButton kResetButton{DialogCommand::Reset, BarLabel::Reset, false, 0};
constexpr MenuBarButton kMainBarButtons[] = {kNewButton, kMenuButton};
constexpr MenuBarButton kDoneButtons[] = {kDoneButton};
// kNewButton serves here too because DialogCommand::New equals Command::New; if the two ever
// differ, the result dialogs need a button of their own.
constexpr MenuBarButton kDoneNewButtons[] = {kDoneButton, kNewButton};
constexpr MenuBarButton kDoneResetButtons[] = {kDoneButton, kResetButton};
// The first value is the number of the RT_MENU entry that holds the popups; the dialogs' bars pass
// 0, as none of their buttons opens one.
constexpr MenuBarTemplate kMainBar{Resource::GameMenu, kMainBarButtons};
constexpr MenuBarTemplate kDoneBar{0, kDoneButtons};
constexpr MenuBarTemplate kDoneNewBar{0, kDoneNewButtons};
constexpr MenuBarTemplate kDoneResetBar{0, kDoneResetButtons};

// Each label becomes an RT_STRING entry of its own, and its size counts the terminating null:
// "New" is 4 units, 8 bytes.
constexpr char16_t kNew[] = u"New";
constexpr char16_t kMenu[] = u"Menu";
constexpr char16_t kDone[] = u"Done";
constexpr char16_t kReset[] = u"Reset";

// Keeps the addresses of the type and the data, not copies, so both must have static storage; in
// the constexpr kEntries a temporary would not compile. The null name makes ProgramResources use
// the number. The size is that of the template itself, without the arrays it refers to.
template <typename T>
constexpr PartEntry Entry(const LPCWSTR& type, uintptr_t number, const T& data) {
  return {&type, nullptr, number, &data, sizeof data};
}

// Type and number together identify an entry, so a number must not repeat within one type. These
// 17 entries count towards the fixed 64 places of the joined table.
constexpr PartEntry kEntries[] = {
    Entry(RT_DIALOG, Resource::AboutDialog, kAbout),
    Entry(RT_DIALOG, Resource::OptionsDialog, kOptions),
    Entry(RT_DIALOG, Resource::StatisticsDialog, kStatistics),
    Entry(RT_DIALOG, Resource::GameOverDialog, kGameOver),
    Entry(RT_DIALOG, Resource::GameOverFeedingDialog, kGameOverFeeding),
    Entry(RT_DIALOG, Resource::HighScoreDialog, kHighScore),
    Entry(RT_DIALOG, Resource::HighScoreFeedingDialog, kHighScoreFeeding),
    Entry(RT_DIALOG, Resource::GuestDialog, kGuest),
    Entry(RT_MENU, Resource::GameMenu, kGameMenu),
    Entry(RT_RCDATA, Resource::MainMenuBar, kMainBar),
    Entry(RT_RCDATA, DialogBar::Done, kDoneBar),
    Entry(RT_RCDATA, DialogBar::DoneNew, kDoneNewBar),
    Entry(RT_RCDATA, DialogBar::DoneReset, kDoneResetBar),
    Entry(RT_STRING, BarLabel::New, kNew),
    Entry(RT_STRING, BarLabel::Menu, kMenu),
    Entry(RT_STRING, BarLabel::Done, kDone),
    Entry(RT_STRING, BarLabel::Reset, kReset),
};

}  // namespace

std::span<const PartEntry> UiResources() { return kEntries; }
