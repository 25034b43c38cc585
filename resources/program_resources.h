// The table of every resource of the program, for SetModuleResources.
#pragma once
#include <span>

#include "platform/resources.h"

std::span<const ResourceEntry> ProgramResources();
