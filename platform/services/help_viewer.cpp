// CreateProcessW. The only program the game starts is the device's help
// viewer, "peghelp.exe", on a page of its own help ("file:<page>.htm"); here
// that page is opened in the user's browser with xdg-open, started without a
// shell. Any other program or command line starts nothing. A page that is
// not found, or a browser that cannot be started, is told in a message box.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/backend.h"
#include "platform/host_text.h"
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
constexpr size_t kMaxHelpFolders = 4;

constexpr bool IsPageNameCharacter(char16_t c) {
  return IsAsciiAlnum(c) || c == u'-' || c == u'_' || c == u'.';
}

// The file name that "file:<name>.htm" names, or an empty text when the
// command line is anything else. Only a plain name in the help folder passes.
HostText PageName(std::u16string_view commandLine) {
  if (!StartsWithIgnoringCase(commandLine, kScheme)) return {};
  std::u16string_view name = commandLine;
  name.remove_prefix(kScheme.size());
  std::u16string_view ending = name;
  if (ending.size() > kPageEnding.size()) ending.remove_prefix(ending.size() - kPageEnding.size());
  const bool htm = name.size() > kPageEnding.size() && EqualsIgnoringCase(ending, kPageEnding);
  if (!htm || name.size() > kMaxPageName || name.find(u"..") != std::u16string_view::npos) {
    return {};
  }
  HostText page;
  for (const char16_t c : name) {
    if (!IsPageNameCharacter(c)) return {};
    AppendChar(page, static_cast<char>(c));
  }
  return page;
}

HostText ExecutableFolder() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  std::string_view folder(path.data(), static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  if (slash == std::string_view::npos) return {};
  folder.remove_suffix(folder.size() - slash);
  return JoinedText(folder);
}

// The folders the page is looked for in, in order: the one the user names,
// the installed one, the program's own folder, and the help of the source
// tree the program was built from (a program run from its build folder).
// Installed, the page is the program's own data beside bin/, such as
// <prefix>/share/<name>, not under share/doc, which minimal systems leave
// out when they install a package. Filled in place, as the names may point
// into the record.
struct HelpFolders {
  HostText programFolder;
  HostText installed;  // <program folder>/<help folder>
  std::array<const char*, kMaxHelpFolders> names{};
  size_t count = 0;

  std::span<const char* const> Names() const { return {names.data(), count}; }
};

void ListHelpFolders(HelpFolders& list) {
  const ProgramIdentity& identity = CurrentIdentity();
  const auto add = [&list](const char* name) { list.names[list.count++] = name; };
  if (const char* chosen = SettingValue(kHelpFolderSetting); chosen && *chosen) add(chosen);
  list.programFolder = ExecutableFolder();
  if (!TextEmpty(list.programFolder)) {
    list.installed = JoinedText(TextView(list.programFolder), "/", identity.helpFolder);
    if (!TextEmpty(list.installed)) add(TextCStr(list.installed));
    add(TextCStr(list.programFolder));
  }
  if (identity.sourceHelpFolder) add(identity.sourceHelpFolder);
}

bool IsRegularFile(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// The absolute, resolved path of the page in the first folder that holds
// it, or an empty text.
HostText FindPage(std::string_view page, std::span<const char* const> folders) {
  for (const char* folder : folders) {
    std::array<char, PATH_MAX> resolved{};
    if (!realpath(folder, resolved.data())) continue;
    const HostText path = JoinedText(resolved.data(), "/", page);
    if (!TextEmpty(path) && IsRegularFile(TextCStr(path))) return path;
  }
  return {};
}

// The names of a path kept so far after its root, and the last of them.
std::string_view KeptNames(const HostText& path, size_t root) {
  std::string_view names = TextView(path);
  names.remove_prefix(root);
  return names;
}

std::string_view LastName(std::string_view names) {
  const size_t slash = names.rfind('/');
  if (slash != std::string_view::npos) names.remove_prefix(slash + 1);
  return names;
}

// The folder as written, for the player to read, in its lexical normal
// form, which touches no file: each run of slashes one slash, no "." and no
// "<name>/..", no ".." right under the root, a slash at the end kept but
// after a "..", and "." for what is left of nothing. Slashes alone stay as
// they are written.
HostText NormalFolder(std::string_view folder) {
  if (folder.find_first_not_of('/') == std::string_view::npos) return JoinedText(folder);
  HostText out;
  const size_t root = folder[0] == '/' ? 1 : 0;
  if (root != 0) AppendText(out, "/");
  bool trailing = false;  // a slash follows the last name kept
  while (!folder.empty() && !out.tooLong) {
    const size_t end = std::min(folder.find('/'), folder.size());
    const std::string_view name(folder.data(), end);
    const bool slashAfter = end < folder.size();
    folder.remove_prefix(slashAfter ? end + 1 : end);
    const std::string_view names = KeptNames(out, root);
    if (name.empty()) continue;
    if (name == ".." && !names.empty() && LastName(names) != "..") {
      const size_t slash = names.rfind('/');  // the name before goes, its slash stays
      out.length = root + (slash == std::string_view::npos ? 0 : slash);
      out.bytes[out.length] = '\0';
      trailing = true;
    } else if (name == "." || (name == ".." && names.empty() && root != 0)) {
      trailing = true;  // nothing is kept: above the root is the root
    } else {
      if (!names.empty()) AppendText(out, "/");
      AppendText(out, name);
      trailing = slashAfter;
    }
  }
  if (out.tooLong) return out;
  const std::string_view names = KeptNames(out, root);
  if (trailing && !names.empty() && LastName(names) != "..") AppendText(out, "/");
  if (TextEmpty(out)) AppendText(out, ".");
  return out;
}

// The viewer tells the player itself what went wrong, as a viewer program
// would in a window of its own; without a window of the program up (a
// tool, a test of the layer) there is nobody to tell.
void Tell(const HostText& text) {
  HWND active = GetActiveWindow();
  if (!active) return;
  Utf16Units<kHostTextBytes> wide;  // a unit a byte at most, and the NUL
  AppendUtf16(TextView(text), wide);
  MessageBoxW(active, wide.units.data(), u"Help", MB_OK);
}

// Whether `more` bytes still fit the text: a message names whole paths or none.
bool Fits(const HostText& text, size_t more) {
  return !text.tooLong && text.length + more < kHostTextBytes;
}

// The missing page and the folders looked in, as many as the message holds.
HostText NotFoundText(std::string_view page, std::span<const char* const> folders) {
  constexpr std::string_view kMore = "\n...";
  HostText text = JoinedText("The help page ", page, " was not found. It was looked for in:");
  for (const char* folder : folders) {
    const HostText line = NormalFolder(folder);
    if (line.tooLong || !Fits(text, 1 + line.length + kMore.size())) {
      AppendText(text, kMore);
      break;
    }
    AppendText(text, "\n");
    AppendText(text, TextView(line));
  }
  return text;
}

bool OpenHelpPage(std::string_view page) {
  HelpFolders folders;
  ListHelpFolders(folders);
  const HostText path = FindPage(page, folders.Names());
  if (TextEmpty(path)) {
    Tell(NotFoundText(page, folders.Names()));
    return false;
  }
  const Backend& backend = CurrentBackend();
  const std::array<const char*, 2> argv{"xdg-open", TextCStr(path)};
  if (backend.startProcess && backend.startProcess(argv)) return true;
  constexpr std::string_view kPageIs = " The page is ";
  HostText text = JoinedText("The help page could not be opened: xdg-open is missing or failed.");
  if (Fits(text, kPageIs.size() + path.length)) {
    AppendText(text, kPageIs);
    AppendText(text, TextView(path));
  }
  Tell(text);
  return false;
}

}  // namespace

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, void*, void*, BOOL, DWORD, void*,
                    LPCWSTR, STARTUPINFOW*, PROCESS_INFORMATION*) {
  if (!EqualsIgnoringCase(WideView(application), kViewer)) return FALSE;
  const HostText page = PageName(WideView(commandLine));
  return !TextEmpty(page) && OpenHelpPage(TextView(page)) ? TRUE : FALSE;
}
