/*
 * Defines the one state record shared by the window manager, constant-initialized before any code
 * runs.
 */
#include "platform/wm/wm_state.h"

constinit WindowManagerState wm;
