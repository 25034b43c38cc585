// The program's start-up code in a browser tab: the game on the web
// backend, its files in the tab's storage, its help pages laid out in the
// page's file system under /help. The page itself lets one tab play at a
// time. When the game ends there is no process to end: the page says so.
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/identity.h"
#include "platform/web/web_backend.h"
#include "platform/windows.h"
#include "resources/program_identity.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

int main() {
  UseIdentity(&GameIdentity());  // before anything else of the device layer
  UseBackend(&WebBackend());
  StartWebStorage();  // before the state is read
  const std::string helpSetting = std::string(CurrentIdentity().settingPrefix) + "_HELP_DIR";
  setenv(helpSetting.c_str(), "/help", 0);
  SetModuleResources(ProgramResources());
  const int code = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
  WebProgramEnded();
  return code;
}
