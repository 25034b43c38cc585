// The example on the headless backend: three taps and two seconds of
// blinking on the virtual clock, then the screen written to the PNG file
// named on the command line (example_window.png by default).
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "tools/example_window/example_window.h"

int main(int argc, char** argv) {
  StartHeadless();
  const std::string path = argc > 1 ? argv[1] : "example_window.png";
  HeadlessScript({{300, ScriptStep::What::Tap, 40, 100},
                  {600, ScriptStep::What::Tap, 120, 150},
                  {900, ScriptStep::What::Tap, 200, 200},
                  CheckAt(2000, [path] { HeadlessWritePng(path); })});
  const int code = RunExampleWindow(2100);
  std::printf("example_window_headless: ran to %u ms, %d presents, screen in %s\n",
              static_cast<unsigned>(HeadlessNow()), HeadlessPresentCount(), path.c_str());
  return code;
}
