// The example on the headless backend: a script opens the dialog, uses each
// control, asks the question and closes everything, writing a picture of
// the screen at each stage into the folder given (default: the working one).
//   example_dialog_headless [folder]
#include <cstdio>
#include <string>
#include "platform/headless/headless.h"
#include "tools/example_dialog/example_content.h"

namespace {

std::string folder = ".";
DWORD at = 0;

void Step(ScriptStep::What what, int x = 0, int y = 0, UINT key = 0) {
  at += 50;
  HeadlessScript({ScriptStep(at, what, x, y, key)});
}

void Picture(const char* name) {
  at += 50;
  HeadlessScript({CheckAt(at, [name] {
    const std::string path = folder + "/" + name + ".png";
    if (HeadlessWritePng(path)) std::printf("%s\n", path.c_str());
  })});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) folder = argv[1];
  StartHeadless();
  using What = ScriptStep::What;
  Picture("example_main");
  Step(What::Tap, 70, 281);  // "Menu"
  Picture("example_menu");
  Step(What::Key, 0, 0, VK_ESCAPE);
  Step(What::Tap, 12, 281);  // "Dialog"
  Picture("example_dialog");
  Step(What::Key, 0, 0, VK_SPACE);   // "Play sounds" off
  Step(What::Key, 0, 0, VK_DOWN);    // to "Fast moves"
  Step(What::Key, 0, 0, VK_RETURN);  // on
  Step(What::Key, 0, 0, VK_DOWN);    // to the fruit
  Step(What::Key, 0, 0, VK_RIGHT);   // Cherry
  Picture("example_dialog_used");
  Step(What::Tap, 70, 281);  // "Ask"
  Picture("example_question");
  Step(What::Key, 0, 0, VK_ESCAPE);  // No
  Step(What::Tap, 12, 281);          // "Done"
  Step(What::End);
  HWND window = example::CreateExampleWindow();
  if (!window) return 1;
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
