// Names of the messages, for readable traces.
#include <array>
#include <utility>

#include "platform/wm/window_manager.h"

namespace {

// Turns a message number into its name by a linear search of a fixed table. The array's length is
// part of its type, so a new entry needs the 27 raised with it, or the table does not compile.
constexpr std::array<std::pair<UINT, const char*>, 27> kNames{{
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_HELP, "WM_HELP"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_HIBERNATE, "WM_HIBERNATE"},
    {WM_USER, "WM_USER"},
}};

}  // namespace

// Matches exact numbers only: WM_USER has a name, WM_USER + 1 gives null, so a caller must be
// ready for null.
const char* MessageName(UINT message) {
  for (const auto& [number, name] : kNames)
    if (number == message) return name;
  return nullptr;
}
