// Inside the desktop backends: starting another program, plain POSIX.
#pragma once
#include <span>

// Starts a program without a shell; false when it cannot be started or ends
// in failure within a second. It is not waited for beyond that moment.
bool DesktopStartProcess(std::span<const char* const> argv);
