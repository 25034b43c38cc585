// Everything the game may call of the device, under its Windows CE names.
#pragma once
#include "platform/wintypes.h"
#include "platform/window.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/shell_ui.h"
