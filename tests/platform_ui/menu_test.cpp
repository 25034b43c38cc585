// The menu bar and its popup menu, driven by taps and keys.
#include "platform/wm/window_manager.h"
#include "tests/platform_ui/ui_fixture.h"

namespace uitest {
namespace {

using MenuBar = UiTest;
using Menu = UiTest;

// The popup menu's items lie above the bar, 20 pixels each, separators 7.
// From the top of the menu: Undo, New Game, -, Statistics, Options, -, About, Exit.
constexpr int kMenuHeight = 1 + 6 * 20 + 2 * 7 + 1;
// The height sums to 1 + 120 + 14 + 1 = 136, so the menu spans rows 132 to 267 and ends where the
// bar begins, at 268.
constexpr int kMenuTop = 268 - kMenuHeight;
// The index counts items only, since separators are passed apart; the final 10 aims at the middle
// of a 20 pixel row. Exit is item 5 after 2 separators: 132 + 1 + 100 + 14 + 10 = 257.
constexpr int ItemY(int index, int separatorsBefore) {
  return kMenuTop + 1 + index * 20 + separatorsBefore * 7 + 10;
}
constexpr POINT kUndoItem{kMenuButton.x, ItemY(0, 0)};
constexpr POINT kNewGameItem{kMenuButton.x, ItemY(1, 0)};
constexpr POINT kExitItem{kMenuButton.x, ItemY(5, 2)};

// The tests change items through this handle before the popup opens, so it has to be the menu the
// bar itself shows and not a copy.
HMENU GameMenu(HWND bar) {
  return reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, kMenu));
}

TEST_F(MenuBar, StandsInTheStripUnderTheWorkAreaAndSendsItsCommands) {
  RECT strip{};
  GetWindowRect(mainBar, &strip);
  EXPECT_EQ(strip.left, 0);
  EXPECT_EQ(strip.top, 268);
  EXPECT_EQ(strip.right, 240);
  EXPECT_EQ(strip.bottom, 294);
  EXPECT_TRUE(IsWindowVisible(mainBar));
  // The fixture gives the main window no child with identifier 40, so this asks for the height of
  // a bar that does not exist.
  EXPECT_EQ(CommandBar_Height(GetDlgItem(main, 40)), 0);

  // Tap and Then only queue steps, 20 ms apart; nothing happens until RunMainLoop pumps messages.
  // The lambda's references stay valid because the loop runs within this function.
  script::Tap(kNewButton.x, kNewButton.y);
  script::Then(
      [&] { EXPECT_EQ(GetActiveWindow(), main) << "a tap on the bar leaves the owner active"; });
  RunMainLoop();
  EXPECT_EQ(mainLog.commands, std::vector<int>{kNew});
  // MainProc counts only button presses that reach the main window, so a press on the bar must not
  // show up here.
  EXPECT_EQ(mainLog.taps, 0);
}

TEST_F(MenuBar, MissingResourceFailsAndMakesNothing) {
  const int before = TopLevelCount();
  // No resource 999 is in the fixture's table. The count taken before the call shows that no
  // half-made bar is left behind.
  SHMENUBARINFO info{
      sizeof(SHMENUBARINFO), main, 0, 999, GetModuleHandleW(nullptr), 0, 0, nullptr, 0};
  EXPECT_FALSE(SHCreateMenuBar(&info));
  EXPECT_EQ(info.hwndMB, nullptr);
  EXPECT_EQ(TopLevelCount(), before);
  EXPECT_TRUE(IsWindowVisible(mainBar));
}

TEST_F(MenuBar, CommonControlsAcceptTheBarClasses) {
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&classes));
}

TEST_F(Menu, OpensAboveTheBarAndAPickedItemSendsItsCommand) {
  const int before = TopLevelCount();
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Then([&] {
    EXPECT_EQ(TopLevelCount(), before + 1) << "the popup is up";
    // Rows 267 and 132 are the last and first of the menu, each a one pixel black frame line.
    EXPECT_EQ(script::ScreenPixel(kMenuButton.x, 267), RGB(0, 0, 0))
        << "its frame rests on the bar";
    EXPECT_EQ(script::ScreenPixel(kMenuButton.x, kMenuTop), RGB(0, 0, 0));
    EXPECT_EQ(GetActiveWindow(), main);
    Screenshot("open");
  });
  script::Tap(kNewGameItem.x, kNewGameItem.y);
  script::Then([&] { EXPECT_EQ(TopLevelCount(), before) << "the popup is gone"; });
  RunMainLoop();
  EXPECT_EQ(mainLog.commands, std::vector<int>{kNew});
}

TEST_F(Menu, AGrayedItemDoesNothingAndEscapeCloses) {
  HMENU menu = GameMenu(mainBar);
  ASSERT_NE(menu, nullptr);
  // EnableMenuItem returns the state the item had before the call, which is why the same call
  // answers differently the second time; an identifier not in the menu gives -1.
  EXPECT_EQ(EnableMenuItem(menu, kUndo, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, kUndo, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 4242, MF_BYCOMMAND | MF_GRAYED), static_cast<DWORD>(-1));
  const int before = TopLevelCount();
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Then([&] { Screenshot("grayed"); });
  script::Tap(kUndoItem.x, kUndoItem.y);
  script::Then(
      [&] { EXPECT_EQ(TopLevelCount(), before + 1) << "still open after the grayed item"; });
  // The tap on the grayed item leaves the popup open, so Escape is needed to get back to the
  // earlier window count.
  script::Key(VK_ESCAPE);
  script::Then([&] { EXPECT_EQ(TopLevelCount(), before); });
  RunMainLoop();
  EXPECT_TRUE(mainLog.commands.empty());

  // Script time runs on after the first loop ends, so these taps are queued behind the steps
  // already played and a second loop can play them.
  EnableMenuItem(menu, kUndo, MF_BYCOMMAND | MF_ENABLED);
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Tap(kUndoItem.x, kUndoItem.y);
  RunMainLoop();
  EXPECT_EQ(mainLog.commands, std::vector<int>{kUndo}) << "enabled again";
}

TEST_F(Menu, ArrowKeysSkipGrayedItemsAndSeparatorsAndEnterPicks) {
  // With Undo grayed, the first Down must pass over it to New Game, and the second must pass over
  // the separator to Statistics.
  EnableMenuItem(GameMenu(mainBar), kUndo, MF_BYCOMMAND | MF_GRAYED);
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Key(VK_DOWN);  // New Game
  script::Key(VK_DOWN);  // Statistics
  script::Key(VK_RETURN);
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Key(VK_UP);  // from the top round to Exit
  script::Key(VK_RETURN);
  RunMainLoop();
  EXPECT_EQ(mainLog.commands, (std::vector<int>{kStatistics, kExit}));
}

TEST_F(Menu, ATapOutsideClosesItAndGoesNoFurther) {
  script::Tap(kMenuButton.x, kMenuButton.y);
  script::Tap(200, 40);                   // on the main window, beside the menu
  script::Tap(kExitItem.x, kExitItem.y);  // the menu is closed: this lands on the main window
  RunMainLoop();
  EXPECT_TRUE(mainLog.commands.empty());
  // Two taps fall on the main window's area but only the second is counted: the first is used up
  // in closing the menu. Were the menu still open, the second would have sent kExit.
  EXPECT_EQ(mainLog.taps, 1);
}

}  // namespace
}  // namespace uitest
