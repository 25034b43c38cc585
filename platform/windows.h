// Everything the game may call of the device, under its Windows CE names.
#pragma once
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/shell_ui.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/wintypes.h"
