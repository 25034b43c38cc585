// The program's icon, drawn by vededuda_artgen at build time: the window
// shows it as the desktop shows the installed one. It is icon number 1 of
// the module, the one a shell takes for the program.
#include "embedded_icon.h"
#include "resources/resource_parts.h"

namespace {

constexpr PartEntry kEntries[] = {
    {&RT_ICON, nullptr, 1, embedded_icon::APP_ICON, sizeof embedded_icon::APP_ICON}};

}  // namespace

std::span<const PartEntry> IconResources() { return kEntries; }
