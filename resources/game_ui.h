// The dialog templates, the menu, the menu bars and the strings of the program.
#pragma once
#include <span>
#include "platform/resources.h"

std::span<const ResourceEntry> GameUiResources();
