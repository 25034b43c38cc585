// Modal dialogs from templates: every kind of control, driven by taps and
// keys, the frame of a full-screen dialog, and the owner behind it.
#include <utility>
#include "tests/platform_ui/ui_fixture.h"

namespace uitest {
namespace {

enum : int { kSounds = 1041, kGuest = 1044, kStyles = 1046, kSpin = 1051, kLine = 1060 };
// Different from each other and from the 3, -7 and -1 that also occur as results, so the number
// Run returns tells which way the dialog ended.
constexpr INT_PTR kDoneResult = 5, kCancelResult = 9;

// clang-format off
constexpr DialogControl kControls[] = {
    {u"STATIC", u"PICTURE", IDC_STATIC, 5, 5, 40, 25, SS_BITMAP},
    {u"BUTTON", u"Play Sounds", kSounds, 5, 19, 80, 10, BS_AUTOCHECKBOX},
    {u"BUTTON", u"Guest Mode", kGuest, 5, 31, 80, 10, BS_AUTOCHECKBOX},
    {u"STATIC", u"Style:", IDC_STATIC, 5, 44, 34, 10, SS_LEFT},
    {u"LISTBOX", nullptr, kStyles, 40, 43, 57, 10, 0},
    {u"msctls_updown32", nullptr, kSpin, 0, 0, 0, 0, UDS_HORZ | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_WRAP},
    {u"STATIC", u"A line in the middle", kLine, 0, 60, 136, 10, SS_CENTER},
};
// clang-format on
constexpr DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 136, 77, nullptr, 0, kControls};

// What the test's dialog procedure does and what it saw.
struct DialogSetup {
  // When false the SHInitDialog call is skipped, and the dialog leaves part of the main window in
  // view.
  bool fullScreen = true;
  int startSelection = 0;
  // What WM_INITDIALOG returns: TRUE lets the dialog give the focus to its first control that
  // takes it, FALSE leaves the focus alone.
  BOOL initAnswer = TRUE;
  // Calls EndDialog with 3 before the bar is made or the list filled.
  bool endAtInit = false;
};
struct Seen {
  // Stays null if the procedure was never called, and keeps the old handle after the dialog is
  // gone.
  HWND dialog = nullptr;
  LPARAM initParam = 0;
  std::vector<std::pair<int, int>> steps;  // (position, delta) of each notification
  std::vector<int> selectionAtStep;        // the list's selection when it came
  int paints = 0;
};
// Globals, because the dialog procedure is a plain function that knows nothing of the fixture. A
// test changes setup before Run and reads seen during it or after.
DialogSetup setup;
Seen seen;

BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      seen.dialog = dialog;
      seen.initParam = lParam;
      if (setup.endAtInit) {
        EndDialog(dialog, 3);
        return TRUE;
      }
      SHINITDLGINFO frame{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
      SHMENUBARINFO bar{
          sizeof(SHMENUBARINFO), dialog, 0, kDoneBar, GetModuleHandleW(nullptr), 0, 0, nullptr, 0};
      // Should either call fail, the dialog ends with -7, which no test expects, so a broken setup
      // shows up as a wrong result.
      if ((setup.fullScreen && !SHInitDialog(&frame)) || !SHCreateMenuBar(&bar))
        EndDialog(dialog, -7);
      SetWindowTextW(dialog, u"Vededuda");
      for (LPCWSTR name : {u"Standard", u"Continuous", u"Shifter", u"MegaShift"})
        SendDlgItemMessageW(dialog, kStyles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      // Has to follow the four LB_ADDSTRING calls: in an empty list any index is out of range and
      // the selection would not take.
      SendDlgItemMessageW(dialog, kStyles, LB_SETCURSEL, static_cast<WPARAM>(setup.startSelection),
                          0);
      return setup.initAnswer;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMUPDOWN*>(lParam);
      // Other notifications share only the header with NMUPDOWN, so position and delta are read
      // once the code has been checked.
      if (note->hdr.code == UDN_DELTAPOS) {
        seen.steps.emplace_back(note->iPos, note->iDelta);
        // Asked inside the notification, not afterwards, since the test is about whether the list
        // has already moved at this moment.
        seen.selectionAtStep.push_back(
            static_cast<int>(SendDlgItemMessageW(dialog, kStyles, LB_GETCURSEL, 0, 0)));
      }
      return TRUE;
    }
    case WM_COMMAND:
      // EndDialog's own nonzero answer serves as "handled".
      if (LOWORD(wParam) == kDone) return EndDialog(dialog, kDoneResult);
      if (LOWORD(wParam) == IDCANCEL) return EndDialog(dialog, kCancelResult);
      return FALSE;
    case WM_PAINT:
      ++seen.paints;
      return FALSE;  // the default processing paints
    default:
      return FALSE;
  }
}

class Dialog : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both are globals that would otherwise carry one test's settings and records into the next.
    setup = DialogSetup{};
    seen = Seen{};
  }
  // Returns once the dialog has ended, so the script steps that drive it must be queued
  // beforehand; they run while the dialog is up. The 77 is handed to WM_INITDIALOG as its lParam.
  INT_PTR Run() {
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kDialog, main, TestDialogProc, 77);
  }
};

// Needs the live dialog, so the tests call it from script steps and not while queueing them.
// TapWindow and TapWhere are given functions for the same reason: no control exists yet when the
// tap is queued.
HWND Item(int id) { return GetDlgItem(seen.dialog, id); }
LRESULT Ask(int id, UINT message) { return SendDlgItemMessageW(seen.dialog, id, message, 0, 0); }
RECT ScreenRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}
// The up-down's two arrows, on the screen.
POINT LeftArrow() {
  const RECT r = ScreenRectOf(Item(kSpin));
  return {r.left + 3, (r.top + r.bottom) / 2};
}
POINT RightArrow() {
  const RECT r = ScreenRectOf(Item(kSpin));
  // The right edge of a RECT is exclusive, so this is the third pixel column from the end.
  return {r.right - 3, (r.top + r.bottom) / 2};
}
// Dark pixels inside a window: a focus mark adds some.
int InkIn(HWND window) {
  // Leaves out the outermost pixel on each side, so a one-pixel border is not counted. Only pure
  // black counts, and each such pixel adds one.
  const RECT r = ScreenRectOf(window);
  int n = 0;
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x) n += script::ScreenPixel(x, y) == RGB(0, 0, 0);
  return n;
}

TEST_F(Dialog, WithoutATemplateItFailsAtOnceAndShowsNothing) {
  const int before = TopLevelCount();
  EXPECT_EQ(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), nullptr, main, TestDialogProc, 0),
            -1);
  // Still null, so the dialog procedure was not called even once.
  EXPECT_EQ(seen.dialog, nullptr);
  EXPECT_EQ(TopLevelCount(), before);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Dialog, FillsTheWorkAreaWithItsTitleAndItsOwnBarAndEndsWithWhatEndDialogGave) {
  // Queued before the tap on "Done", so these checks see the dialog open; the ones after Run see
  // what is left when it has closed.
  script::Then([&] {
    EXPECT_EQ(GetActiveWindow(), seen.dialog);
    const RECT frame = ScreenRectOf(seen.dialog);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 240);
    EXPECT_EQ(frame.bottom, 268);
    WCHAR title[32]{};
    GetWindowTextW(seen.dialog, title, 32);
    EXPECT_EQ(std::u16string_view(title), u"Vededuda");
    EXPECT_FALSE(IsWindowVisible(mainBar)) << "the dialog's bar stands in for the main window's";
    // The picture takes the bitmap's size; the spinner's arrows stand at the
    // list's right edge and the list keeps its whole width.
    const RECT picture = ScreenRectOf(GetWindow(seen.dialog, GW_CHILD));
    EXPECT_EQ(picture.right - picture.left, 32);
    EXPECT_EQ(picture.bottom - picture.top, 12);
    // The list's place from the template as edges: 40 + 57 = 97 and 43 + 10 = 53. MapDialogRect
    // turns it into pixels relative to the dialog, which can be compared with screen positions
    // across because the dialog starts at x 0.
    RECT listUnits{40, 43, 97, 53};
    MapDialogRect(seen.dialog, &listUnits);
    const RECT list = ScreenRectOf(Item(kStyles));
    const RECT arrows = ScreenRectOf(Item(kSpin));
    EXPECT_EQ(list.left, listUnits.left);
    EXPECT_EQ(list.right, listUnits.right);
    // The right edge is exclusive, so the arrows share the list's last pixel column and the two
    // borders fall together. The up-down has no place of its own in the template; UDS_AUTOBUDDY
    // ties it to the control before it, the list.
    EXPECT_EQ(arrows.left, list.right - 1);
    EXPECT_EQ(arrows.top, list.top);
    Screenshot("dialog");
  });
  // Below the dialog, whose frame ends at 268, and so on the bar.
  script::Tap(12, 281);  // "Done"
  EXPECT_EQ(Run(), kDoneResult);
  EXPECT_EQ(seen.initParam, 77);
  EXPECT_GT(seen.paints, 0);
  EXPECT_FALSE(IsWindow(seen.dialog));
  EXPECT_TRUE(IsWindowVisible(mainBar));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Dialog, EscapeIsThePlatformsCancel) {
  // Reaches the dialog procedure as WM_COMMAND with IDCANCEL, the one branch that ends with
  // kCancelResult.
  script::Key(VK_ESCAPE);
  EXPECT_EQ(Run(), kCancelResult);
}

TEST_F(Dialog, CheckBoxesToggleByTapAndBySpaceWhileEnterChoosesDone) {
  script::TapWindow([] { return Item(kSounds); });
  script::Then([] {
    EXPECT_EQ(Ask(kSounds, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(GetFocus(), Item(kSounds));
  });
  script::Key(VK_SPACE);
  script::Then([] { EXPECT_EQ(Ask(kSounds, BM_GETCHECK), BST_UNCHECKED); });
  // Moves the focus on to the second box, so the next space must toggle that one and leave the
  // first unchecked.
  script::Key(VK_DOWN);
  script::Key(VK_SPACE);
  script::Then([] {
    EXPECT_EQ(Ask(kSounds, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Ask(kGuest, BM_GETCHECK), BST_CHECKED);
    SendDlgItemMessageW(seen.dialog, kSounds, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Ask(kSounds, BM_GETCHECK), BST_CHECKED);
  });
  // Enter on a focused box leaves it and chooses the bar's first button.
  script::Key(VK_RETURN);
  EXPECT_EQ(Run(), kDoneResult);
}

TEST_F(Dialog, TheSpinnerWrapsBothWaysAndReportsEachStep) {
  // The last of the four entries, so the first step to the right already has to wrap.
  setup.startSelection = 3;
  script::TapWhere(RightArrow);  // MegaShift -> Standard
  script::TapWhere(LeftArrow);   // -> MegaShift
  script::TapWhere(LeftArrow);   // -> Shifter
  script::Then(
      [] { EXPECT_EQ(GetFocus(), Item(kStyles)) << "the arrows give the focus to their list"; });
  script::Key(VK_RIGHT);  // -> MegaShift
  script::Key(VK_RIGHT);  // -> Standard
  script::Key(VK_LEFT);   // -> MegaShift
  script::Key(VK_ESCAPE);
  EXPECT_EQ(Run(), kCancelResult);
  // The position is where the step leads, not where it came from. From 3 the right arrow gives (0,
  // +1) and the left one goes back with (3, -1), then (2, -1); the three keys give 3, 0 and 3
  // again.
  const std::vector<std::pair<int, int>> expected{{0, +1}, {3, -1}, {2, -1},
                                                  {3, +1}, {0, +1}, {3, -1}};
  EXPECT_EQ(seen.steps, expected);
  EXPECT_EQ(seen.selectionAtStep, (std::vector<int>{0, 3, 2, 3, 0, 3}))
      << "the list has moved when the step is told";
}

TEST_F(Dialog, UpAndDownMoveTheFocusRoundTheControlsWithAVisibleMark) {
  int unfocusedInk = 0;
  script::Then([&] {
    EXPECT_EQ(GetFocus(), Item(kSounds)) << "the first control that takes the focus";
    // The baseline is taken while a check box has the focus, so the later count differs by the
    // list's own focus mark.
    unfocusedInk = InkIn(Item(kStyles));
  });
  // Two steps, from the first box over the second to the list. The static texts are passed over,
  // and the next Down shows that the spinner is no stop either.
  script::Key(VK_DOWN);
  script::Key(VK_DOWN);
  script::Then([&] {
    EXPECT_EQ(GetFocus(), Item(kStyles));
    EXPECT_GT(InkIn(Item(kStyles)), unfocusedInk + 20) << "the focused entry is drawn in inverse";
    Screenshot("list_focused");
  });
  script::Key(VK_DOWN);
  script::Then([] { EXPECT_EQ(GetFocus(), Item(kSounds)) << "round from the last to the first"; });
  script::Key(VK_UP);
  script::Then([] { EXPECT_EQ(GetFocus(), Item(kStyles)); });
  // Tab goes the same way round as Down, Shift+Tab as Up.
  script::Key(VK_TAB);
  script::Then([] { EXPECT_EQ(GetFocus(), Item(kSounds)) << "Tab from the last to the first"; });
  script::Key(VK_TAB);
  script::Then([] { EXPECT_EQ(GetFocus(), Item(kGuest)); });
  // Here Shift+Tab goes back within the list of controls; the next one has to wrap from the first
  // control to the last.
  script::KeyWith(VK_SHIFT, VK_TAB);
  script::Then([] { EXPECT_EQ(GetFocus(), Item(kSounds)); });
  script::KeyWith(VK_SHIFT, VK_TAB);
  script::Then(
      [] { EXPECT_EQ(GetFocus(), Item(kStyles)) << "Shift+Tab from the first to the last"; });
  script::Key(VK_TAB);
  script::Then(
      [] { EXPECT_EQ(GetFocus(), Item(kSounds)) << "Shift let go: Tab goes forward again"; });
  script::Key(VK_ESCAPE);
  Run();
}

TEST_F(Dialog, InitDialogAnsweringFalseKeepsTheFocusWhereTheProcedurePutIt) {
  setup.initAnswer = FALSE;
  // With TRUE the focus would be on this box, as the test of the Up and Down keys shows.
  script::Then([] { EXPECT_NE(GetFocus(), Item(kSounds)); });
  script::Key(VK_ESCAPE);
  Run();
}

TEST_F(Dialog, EndedWhileOpeningItIsNeverShown) {
  setup.endAtInit = true;
  const int before = TopLevelCount();
  // The value given to EndDialog during WM_INITDIALOG still comes back as the result, though the
  // dialog was not shown.
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(seen.paints, 0);
  EXPECT_EQ(TopLevelCount(), before);
  EXPECT_TRUE(IsWindowVisible(mainBar));
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Dialog, TheOwnerStillPaintsAndTicksButTakesNoInputMeanwhile) {
  setup.fullScreen = false;  // leaves part of the main window uncovered
  // The timer belongs to the main window, so its ticks have to be delivered by the dialog's
  // message loop while Run has not yet returned.
  SetTimer(main, 1, 100, nullptr);
  int paintsBefore = 0;
  script::Then([&] {
    EXPECT_FALSE(IsWindowEnabled(main));
    // Drops ticks counted before the dialog was up, so that the count covers the wait that
    // follows.
    mainLog.ticks = 0;
    paintsBefore = mainLog.paints;
    InvalidateRect(main, nullptr, TRUE);
  });
  script::Wait(1000);
  script::Tap(200, 250);  // on the main window, below the dialog
  script::Then([&] {
    // A second at 100 ms makes about ten ticks; eight leaves room for late ones.
    EXPECT_GE(mainLog.ticks, 8);
    EXPECT_EQ(mainLog.activeAtLastTick, seen.dialog);
    EXPECT_GT(mainLog.paints, paintsBefore);
    // The tap landed on the main window's visible part, but a disabled window takes none.
    EXPECT_EQ(mainLog.taps, 0);
  });
  script::Key(VK_ESCAPE);
  EXPECT_EQ(Run(), kCancelResult);
  EXPECT_EQ(GetActiveWindow(), main);
  // The timer was set by this test on a window that outlives the dialog, so it is stopped here.
  KillTimer(main, 1);
}

TEST_F(Dialog, ItemsAnswerByIdentifier) {
  script::Then([] {
    EXPECT_EQ(GetDlgItem(seen.dialog, 4242), nullptr);
    EXPECT_TRUE(SetDlgItemTextW(seen.dialog, kLine, u"12345"));
    WCHAR text[16]{};
    GetWindowTextW(Item(kLine), text, 16);
    EXPECT_EQ(std::u16string_view(text), u"12345");
    EXPECT_EQ(Ask(kStyles, LB_GETCOUNT), 4);
    // Four entries have the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(SendDlgItemMessageW(seen.dialog, kStyles, LB_SETCURSEL, 4, 0), LB_ERR);
    EXPECT_EQ(Ask(kStyles, LB_GETCURSEL), 0) << "a selection out of range changes nothing";
    // Adding returns the new entry's index, which is the former count: 4 for the fifth entry.
    EXPECT_EQ(SendDlgItemMessageW(seen.dialog, kStyles, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(u"Fifth")),
              4);
    Ask(kStyles, LB_RESETCONTENT);
    EXPECT_EQ(Ask(kStyles, LB_GETCOUNT), 0);
    // With the entries gone there is no selection, and LB_ERR says so where 0 would mean the first
    // entry.
    EXPECT_EQ(Ask(kStyles, LB_GETCURSEL), LB_ERR);
  });
  script::Key(VK_RIGHT);  // an empty spinner steps nowhere
  script::Key(VK_ESCAPE);
  Run();
  EXPECT_TRUE(seen.steps.empty());
}

}  // namespace
}  // namespace uitest
