// CreateProcessW. The only program the game starts is the device's help
// viewer, "peghelp.exe", on a page of its own help ("file:<page>.htm"); here
// that page is opened in the user's browser with xdg-open, started without a
// shell. Any other program or command line starts nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/wide_ascii.h"
#include "platform/system.h"

namespace {

constexpr std::u16string_view kViewer = u"peghelp.exe";
constexpr std::u16string_view kScheme = u"file:";
constexpr std::u16string_view kPageEnding = u".htm";
constexpr size_t kMaxPageName = 128;
constexpr const char* kHelpFolderVariable = "VEDEDUDA_HELP_DIR";
// Installed, the page is the program's own data beside bin/, in <prefix>/share/vededuda,
// not under share/doc, which minimal systems leave out when they install a package.
constexpr const char* kInstalledFolder = "/../share/vededuda";  // from the executable's folder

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

// The absolute, resolved help folder, or an empty string.
std::string HelpFolder() {
  const char* chosen = std::getenv(kHelpFolderVariable);
  std::string folder;
  if (chosen && *chosen) {
    folder = chosen;
  } else {
    const std::string exeFolder = ExecutableFolder();
    if (exeFolder.empty()) return {};
    folder = exeFolder + kInstalledFolder;
  }
  std::array<char, PATH_MAX> resolved{};
  if (!realpath(folder.c_str(), resolved.data())) return {};
  return resolved.data();
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool OpenHelpPage(const std::string& page) {
  const std::string folder = HelpFolder();
  if (folder.empty()) return false;
  const std::string path = folder + "/" + page;
  if (!IsRegularFile(path)) return false;
  const Backend& backend = CurrentBackend();
  if (!backend.startProcess) return false;
  const std::array<const char*, 2> argv{"xdg-open", path.c_str()};
  return backend.startProcess(argv);
}

}  // namespace

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, void*, void*, BOOL, DWORD, void*,
                    LPCWSTR, STARTUPINFOW*, PROCESS_INFORMATION*) {
  if (!EqualsIgnoringCase(WideView(application), kViewer)) return FALSE;
  const std::string page = PageName(WideView(commandLine));
  return !page.empty() && OpenHelpPage(page) ? TRUE : FALSE;
}
