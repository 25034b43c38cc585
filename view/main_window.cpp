/*
 * Defines the two shared main window values, initially null and zero.
 */
#include "view/main_window.h"

HWND MainWindow = nullptr;
int32_t ColorDepth = 0;
