// Inside the native Wayland backend and the programs that choose it.
#pragma once
#include "platform/backend.h"

const Backend& WaylandBackend();
// Why the last open of the Wayland window failed, in a few words.
const char* WaylandOpenFailure();
