// The program's dialogs, menu, menu bars and strings, as tables. Positions
// and sizes of dialogs and controls are in dialog units.
#include "resources/resource_parts.h"

#include "platform/shell_ui.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE;
constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCheckBox = kVisible | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kList = kVisible | WS_TABSTOP | WS_BORDER;
// A spinner's arrows: beside the list before it, stepping it and wrapping.
constexpr DWORD kSpinner =
    kVisible | UDS_HORZ | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_WRAP | UDS_ARROWKEYS;

constexpr DialogControl Picture(LPCWSTR bitmap, int x, int y, int cx = 0, int cy = 0) {
  return {u"STATIC", bitmap, IDC_STATIC, x, y, cx, cy, kVisible | SS_BITMAP};
}
constexpr DialogControl Label(LPCWSTR text, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", text, IDC_STATIC, x, y, cx, cy, kVisible | SS_LEFT};
}
constexpr DialogControl Centred(LPCWSTR text, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", text, IDC_STATIC, x, y, cx, cy, kVisible | SS_CENTER};
}
constexpr DialogControl Value(int id, int x, int y, int cx, int cy = 10) {
  return {u"STATIC", u"0", id, x, y, cx, cy, kVisible | SS_LEFT};
}
constexpr DialogControl CheckBox(int id, LPCWSTR text, int x, int y, int cx, int cy) {
  return {u"BUTTON", text, id, x, y, cx, cy, kCheckBox};
}
constexpr DialogControl List(int id, int x, int y, int cx, int cy) {
  return {u"LISTBOX", u"", id, x, y, cx, cy, kList};
}
constexpr DialogControl Spinner(int id) { return {u"msctls_updown32", u"", id, 0, 0, 0, 0, kSpinner}; }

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
    CheckBox(1041, u"Play Sounds", 5, 19, 80, 10),
    CheckBox(1044, u"Guest Mode", 5, 31, 80, 10),
    Label(u"Style:", 5, 44, 34),
    List(1046, 40, 43, 57, 10),
    Spinner(1051),
    Label(u"Bubbles:", 5, 55, 34),
    List(1048, 40, 55, 57, 10),
    Spinner(1052),
};
constexpr DialogTemplate kOptions{kDialogStyle, 0, 0, 136, 77, nullptr, 0, kOptionsControls};

// Statistics.
constexpr DialogControl kStatisticsControls[] = {
    Picture(u"BMP_STATS", 5, 5),
    Label(u"Style:", 5, 22, 30),
    List(1061, 40, 21, 57, 10),
    Spinner(1077),
    Label(u"Games", 5, 33, 30),
    Label(u"Average", 5, 43, 30),
    Label(u"High", 5, 53, 30),
    Label(u"Big Burst", 5, 63, 35),
    Value(1062, 45, 33, 30),
    Value(1063, 45, 43, 30),
    Value(1064, 45, 53, 30),
    Value(1065, 45, 63, 30),
};
constexpr DialogTemplate kStatistics{kDialogStyle, 0,  0, 100, 120, u"System",
                                     5,            kStatisticsControls};

// The result dialogs: a header picture, then label and value rows 9 units apart.
constexpr int kRowY[] = {20, 29, 38, 47, 56};
constexpr DialogControl Row(int row, LPCWSTR label) { return Label(label, 5, kRowY[row], 60); }
constexpr DialogControl RowValue(int row, int id) { return Value(id, 68, kRowY[row], 60); }

constexpr DialogControl kGameOverControls[] = {
    Picture(u"BMP_GAME_OVER", 5, 5),
    Row(0, u"Game Score:"),    RowValue(0, 1002), Row(1, u"Bubble Bonus:"), RowValue(1, 1003),
    Row(2, u"Total Score:"),   RowValue(2, 1004), Row(3, u"Average Score:"), RowValue(3, 1005),
    Row(4, u"Games Played:"),  RowValue(4, 1006),
};
constexpr DialogControl kGameOverFeedingControls[] = {
    Picture(u"BMP_GAME_OVER", 5, 5),
    Row(0, u"Game Score:"),   RowValue(0, 1002), Row(1, u"Average Score:"), RowValue(1, 1005),
    Row(2, u"Games Played:"), RowValue(2, 1006),
};
constexpr DialogControl kHighScoreControls[] = {
    Picture(u"BMP_HIGH_SCORE", 5, 5),
    Row(0, u"Game Score:"),    RowValue(0, 1012), Row(1, u"Bubble Bonus:"), RowValue(1, 1013),
    Row(2, u"Total Score:"),   RowValue(2, 1014), Row(3, u"Average Score:"), RowValue(3, 1015),
    Row(4, u"Games Played:"),  RowValue(4, 1016),
};
constexpr DialogControl kHighScoreFeedingControls[] = {
    Picture(u"BMP_HIGH_SCORE", 5, 5),
    Row(0, u"Game Score:"),   RowValue(0, 1012), Row(1, u"Average Score:"), RowValue(1, 1015),
    Row(2, u"Games Played:"), RowValue(2, 1016),
};
// A guest game is never counted: its rows show the bonus and the total.
constexpr DialogControl kGuestControls[] = {
    Picture(u"BMP_GAME_OVER", 5, 5),
    Row(0, u"Game Score:"),  RowValue(0, 1082), Row(1, u"Bubble Bonus:"), RowValue(1, 1083),
    Row(2, u"Total Score:"), RowValue(2, 1084),
};
constexpr DialogTemplate kGameOver{kDialogStyle, 0, 0, 136, 83, nullptr, 0, kGameOverControls};
constexpr DialogTemplate kGameOverFeeding{kDialogStyle, 0, 0, 136, 83,
                                          nullptr,      0, kGameOverFeedingControls};
constexpr DialogTemplate kHighScore{kDialogStyle, 0, 0, 136, 83, nullptr, 0, kHighScoreControls};
constexpr DialogTemplate kHighScoreFeeding{kDialogStyle, 0, 0, 136, 83,
                                           nullptr,      0, kHighScoreFeedingControls};
constexpr DialogTemplate kGuest{kDialogStyle, 0, 0, 136, 63, nullptr, 0, kGuestControls};

// The game's menu, the popup of the main menu bar's "Menu" button.
constexpr MenuItemTemplate kGameMenuItems[] = {
    {u"Undo", 106, MF_STRING},       {u"New Game", 101, MF_STRING}, {nullptr, 0, MF_SEPARATOR},
    {u"Statistics", 107, MF_STRING}, {u"Options", 104, MF_STRING},  {nullptr, 0, MF_SEPARATOR},
    {u"About", 103, MF_STRING},      {u"Exit", 110, MF_STRING},
};
constexpr MenuPopupTemplate kGameMenuPopups[] = {{u"Menu", kGameMenuItems}};
constexpr MenuTemplate kGameMenu{kGameMenuPopups};

// Menu bars; labels are numbers of the string table.
constexpr MenuBarButton kMainBarButtons[] = {{101, 119, false, 0}, {888, 120, true, 0}};
constexpr MenuBarButton kDoneButtons[] = {{122, 123, false, 0}};
constexpr MenuBarButton kDoneNewButtons[] = {{122, 123, false, 0}, {101, 119, false, 0}};
constexpr MenuBarButton kDoneResetButtons[] = {{122, 123, false, 0}, {127, 126, false, 0}};
constexpr MenuBarTemplate kMainBar{100, kMainBarButtons};
constexpr MenuBarTemplate kDoneBar{0, kDoneButtons};
constexpr MenuBarTemplate kDoneNewBar{0, kDoneNewButtons};
constexpr MenuBarTemplate kDoneResetBar{0, kDoneResetButtons};

constexpr char16_t kNew[] = u"New";
constexpr char16_t kMenu[] = u"Menu";
constexpr char16_t kDone[] = u"Done";
constexpr char16_t kReset[] = u"Reset";

template <typename T>
ResourceEntry Entry(LPCWSTR type, uintptr_t number, const T& data) {
  return {type, MAKEINTRESOURCEW(number), &data, sizeof data};
}

const ResourceEntry kEntries[] = {
    Entry(RT_DIALOG, 1020, kAbout),
    Entry(RT_DIALOG, 1040, kOptions),
    Entry(RT_DIALOG, 1060, kStatistics),
    Entry(RT_DIALOG, 1000, kGameOver),
    Entry(RT_DIALOG, 1007, kGameOverFeeding),
    Entry(RT_DIALOG, 1010, kHighScore),
    Entry(RT_DIALOG, 1017, kHighScoreFeeding),
    Entry(RT_DIALOG, 1080, kGuest),
    Entry(RT_MENU, 100, kGameMenu),
    Entry(RT_RCDATA, 12, kMainBar),
    Entry(RT_RCDATA, 121, kDoneBar),
    Entry(RT_RCDATA, 124, kDoneNewBar),
    Entry(RT_RCDATA, 125, kDoneResetBar),
    Entry(RT_STRING, 119, kNew),
    Entry(RT_STRING, 120, kMenu),
    Entry(RT_STRING, 123, kDone),
    Entry(RT_STRING, 126, kReset),
};

}  // namespace

std::span<const ResourceEntry> UiResources() { return kEntries; }
