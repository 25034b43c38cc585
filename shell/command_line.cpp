// The command line follows the usual conventions of a desktop program:
// requests that are answered at once end before any window or state file is
// touched, so they work with no desktop at all.
#include "shell/command_line.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: vededuda [--help | --version]\n"
    "Burst groups of bubbles of one colour: a puzzle game in a window.\n"
    "\n"
    "  -h, --help  print this help and end\n"
    "  --version   print the version and end\n"
    "\n"
    "Environment:\n"
    "  VEDEDUDA_SCALE     1 to 8: the scale the window opens at, in place of the\n"
    "                     largest that fits the display\n"
    "  VEDEDUDA_HELP_DIR  the folder of the help page vededuda.htm, looked in first\n"
    "  XDG_DATA_HOME      the base of the state file's folder (~/.local/share)\n"
    "  XDG_RUNTIME_DIR    where the running copy listens for a second start\n"
    "  SDL_VIDEODRIVER    the drivers the window may open on: x11, wayland\n"
    "\n"
    "The game, its keys and its files: man 6 vededuda.\n";

struct Request {
  const char* option;
  const char* answer;  // printed on standard output
};
constexpr std::array<Request, 3> kRequests{{
    {"--help", kUsage},
    {"-h", kUsage},
    {"--version", "vededuda " VEDEDUDA_VERSION "\n"
                  "Copyright 2026 the Vededuda team.\n"
                  "Free software under the MIT licence; there is no warranty.\n"},
}};

const Request* Find(const char* argument) {
  for (const Request& r : kRequests)
    if (std::strcmp(argument, r.option) == 0) return &r;
  return nullptr;
}

}  // namespace

// Every argument must be a request; the first one is answered.
std::optional<int> AnswerCommandLine(std::span<const char* const> args, std::FILE* out,
                                     std::FILE* err) {
  if (args.size() <= 1) return std::nullopt;
  for (const char* argument : args.subspan(1)) {
    if (Find(argument)) continue;
    std::fprintf(err, "vededuda: %s '%s'\n",
                 argument[0] == '-' ? "unknown option" : "unexpected argument", argument);
    std::fputs(kUsage, err);
    return 2;
  }
  std::fputs(Find(args[1])->answer, out);
  return 0;
}
