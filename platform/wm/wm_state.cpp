/*
 * Defines the one state record that the window manager's files share.
 */
#include "platform/wm/wm_state.h"

WindowManagerState wm;
