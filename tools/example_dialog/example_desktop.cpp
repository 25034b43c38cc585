// The example in a real window on the desktop (SDL2 backend): tap "Dialog"
// for the dialog, "Menu" for the menu; close the window to end.
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/example_dialog/example_content.h"

int main() {
  UseBackend(&SdlBackend());
  if (!example::CreateExampleWindow()) return 1;
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
