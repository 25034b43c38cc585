// CreateProcessW. The only program the game starts is the device's help
// viewer, "peghelp.exe", on a page of its own help ("file:<page>.htm"); here
// that page is opened in the user's browser with xdg-open, started without a
// shell. Any other program or command line starts nothing. A page that is
// not found, or a browser that cannot be started, is told in a message box.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/identity.h"
#include "platform/shell_ui.h"
#include "platform/system.h"
#include "platform/utf16.h"
#include "platform/wide_ascii.h"
#include "platform/window.h"

namespace {

constexpr std::u16string_view kViewer = u"peghelp.exe";
constexpr std::u16string_view kScheme = u"file:";
constexpr std::u16string_view kPageEnding = u".htm";
constexpr size_t kMaxPageName = 128;
// <prefix>_HELP_DIR, a folder the user names.
constexpr std::string_view kHelpFolderSetting = "HELP_DIR";

constexpr bool IsPageNameCharacter(char16_t c) {
  return IsAsciiAlnum(c) || c == u'-' || c == u'_' || c == u'.';
}

// The file name that "file:<name>.htm" names, or an empty string when the
// command line is anything else. Only a plain name in the help folder passes.
std::string PageName(std::u16string_view commandLine) {
  if (!StartsWithIgnoringCase(commandLine, kScheme)) return {};
  const std::u16string_view name = commandLine.substr(kScheme.size());
  const bool htm = name.size() > kPageEnding.size() &&
                   EqualsIgnoringCase(name.substr(name.size() - kPageEnding.size()), kPageEnding);
  if (!htm || name.size() > kMaxPageName || name.find(u"..") != std::u16string_view::npos) {
    return {};
  }
  std::string page;
  for (const char16_t c : name) {
    if (!IsPageNameCharacter(c)) return {};
    page.push_back(static_cast<char>(c));
  }
  return page;
}

std::string ExecutableFolder() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  const std::string exe(path.data(), static_cast<size_t>(length));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// The folders the page is looked for in, in order: the one the user names,
// the installed one, the program's own folder, and the help of the source
// tree the program was built from (a program run from its build folder).
// Installed, the page is the program's own data beside bin/, such as
// <prefix>/share/<name>, not under share/doc, which minimal systems leave
// out when they install a package.
std::vector<std::string> HelpFolders() {
  const ProgramIdentity& identity = CurrentIdentity();
  std::vector<std::string> folders;
  if (const char* chosen = SettingValue(kHelpFolderSetting); chosen && *chosen)
    folders.emplace_back(chosen);
  if (const std::string exeFolder = ExecutableFolder(); !exeFolder.empty()) {
    folders.push_back(exeFolder + "/" + identity.helpFolder);
    folders.push_back(exeFolder);
  }
  if (identity.sourceHelpFolder) folders.emplace_back(identity.sourceHelpFolder);
  return folders;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The absolute, resolved path of the page in the first folder that holds
// it, or an empty string.
std::string FindPage(const std::string& page, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::array<char, PATH_MAX> resolved{};
    if (!realpath(folder.c_str(), resolved.data())) continue;
    std::string path = std::string(resolved.data()) + "/" + page;
    if (IsRegularFile(path)) return path;
  }
  return {};
}

// The viewer tells the player itself what went wrong, as a viewer program
// would in a window of its own; without a window of the program up (a
// tool, a test of the layer) there is nobody to tell.
void Tell(const std::string& text) {
  HWND active = GetActiveWindow();
  if (!active) return;
  MessageBoxW(active, Utf16FromUtf8(text).c_str(), u"Help", MB_OK);
}

bool OpenHelpPage(const std::string& page) {
  const std::vector<std::string> folders = HelpFolders();
  const std::string path = FindPage(page, folders);
  if (path.empty()) {
    std::string text = "The help page ";
    text.append(page).append(" was not found. It was looked for in:");
    for (const std::string& folder : folders)
      text.append("\n").append(std::filesystem::path(folder).lexically_normal().string());
    Tell(text);
    return false;
  }
  const Backend& backend = CurrentBackend();
  const std::array<const char*, 2> argv{"xdg-open", path.c_str()};
  if (backend.startProcess && backend.startProcess(argv)) return true;
  std::string text =
      "The help page could not be opened: xdg-open is missing or failed. The page is ";
  Tell(text.append(path));
  return false;
}

}  // namespace

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, void*, void*, BOOL, DWORD, void*,
                    LPCWSTR, STARTUPINFOW*, PROCESS_INFORMATION*) {
  if (!EqualsIgnoringCase(WideView(application), kViewer)) return FALSE;
  const std::string page = PageName(WideView(commandLine));
  return !page.empty() && OpenHelpPage(page) ? TRUE : FALSE;
}
