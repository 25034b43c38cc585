// The Yes/No question box: its answers by key and by tap, and its place.
#include <cstdlib>
#include <functional>
#include "tests/platform_ui/ui_fixture.h"

namespace uitest {
namespace {

using MessageBox = UiTest;

constexpr LPCWSTR kText = u"Do you really want to reset your statistics?";
// No is the second button, so MB_DEFBUTTON2 gives it the focus and makes a hasty Enter harmless.
constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

// The box is found as the active window, so this works only while it is up. Callers therefore wrap
// it in lambdas that run when the step is reached.
HWND Button(int id) { return GetDlgItem(GetActiveWindow(), id); }

struct AnswerCase {
  const char* name;
  std::function<void()> play;
  int answer;
};

TEST_F(MessageBox, AnswersNoToEnterAndEscapeAndYesToATapOnYes) {
  const AnswerCase cases[] = {
      {"Enter takes the default, No", [] { script::Key(VK_RETURN); }, IDNO},
      {"Escape means No", [] { script::Key(VK_ESCAPE); }, IDNO},
      {"a tap on Yes", [] { script::TapWindow([] { return Button(IDYES); }); }, IDYES},
      {"a tap on No", [] { script::TapWindow([] { return Button(IDNO); }); }, IDNO},
      {"Left to Yes, then Enter", [] { script::Key(VK_LEFT), script::Key(VK_RETURN); }, IDYES},
      {"Space on the focused No", [] { script::Key(VK_SPACE); }, IDNO},
  };
  for (const AnswerCase& c : cases) {
    // The answer is queued first because MessageBoxW runs its own message loop and does not return
    // until the box is closed.
    c.play();
    EXPECT_EQ(MessageBoxW(main, kText, u"Reset Statistics?", kQuestion), c.answer) << c.name;
    // Closing the box has to hand activation back to its owner; each later case starts from that
    // state.
    EXPECT_EQ(GetActiveWindow(), main) << c.name;
  }
}

TEST_F(MessageBox, StandsInTheMiddleOfTheWorkAreaWithItsTitleAndWrappedText) {
  // This check runs inside the MessageBoxW call below, the only time the box exists.
  script::Then([&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(box, main);
    RECT frame{};
    GetWindowRect(box, &frame);
    EXPECT_EQ(frame.left + frame.right, 240);
    // Left plus right equals 240 for a centred box. An odd height cannot be centred exactly in 268
    // rows: 101 rows from 83 to 184 sum to 267, hence the tolerance of 1.
    EXPECT_LE(std::abs(frame.top + frame.bottom - 268), 1);
    WCHAR title[32]{};
    GetWindowTextW(box, title, 32);
    EXPECT_EQ(std::u16string_view(title), u"Reset Statistics?");
    EXPECT_EQ(GetFocus(), Button(IDNO));
    // The owner is disabled for as long as the box is up, which is what makes it modal.
    EXPECT_FALSE(IsWindowEnabled(main));
    Screenshot("question");
  });
  script::Key(VK_ESCAPE);
  MessageBoxW(main, kText, u"Reset Statistics?", kQuestion);
}

TEST_F(MessageBox, ALongTextTakesSeveralLinesInsideTheBox) {
  RECT shortBox{}, longBox{};
  script::Then([&] { GetWindowRect(GetActiveWindow(), &shortBox); });
  script::Key(VK_ESCAPE);
  MessageBoxW(main, u"Sure?", u"Q", kQuestion);
  script::Then([&] { GetWindowRect(GetActiveWindow(), &longBox); });
  script::Key(VK_ESCAPE);
  MessageBoxW(
      main,
      u"Do you really want to begin a new game? The game in progress ends and counts as played.",
      u"New Game?", kQuestion);
  EXPECT_EQ(longBox.right - longBox.left, shortBox.right - shortBox.left);
  // The width stays the same whatever the text, so a longer question can only grow downwards: by
  // more than 20 pixels here, yet still within the work area's 268 rows.
  EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top + 20);
  EXPECT_GE(longBox.top, 0);
  EXPECT_LE(longBox.bottom, 268);
}

}  // namespace
}  // namespace uitest
