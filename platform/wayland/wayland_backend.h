// Inside the native Wayland backend and the programs that choose it.
#pragma once
#include "platform/backend.h"

const Backend& WaylandBackend();
