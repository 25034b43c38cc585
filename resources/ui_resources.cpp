// The dialog templates (RT_DIALOG), menus (RT_MENU), menu bars (RT_RCDATA)
// and strings (RT_STRING) of the program. Add their entries to the table.
#include "resources/resource_parts.h"

std::span<const ResourceEntry> UiResources() { return {}; }
