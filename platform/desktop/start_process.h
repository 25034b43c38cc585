// Inside the desktop backends: starting another program, plain POSIX.
#pragma once
#include <cstddef>
#include <span>

// The arguments a program is started with, its name the first; the list
// ends at the first null or with the span.
inline constexpr size_t kMostArguments = 32;

// Starts a program without a shell; false when it has more than
// kMostArguments arguments, cannot be started or ends in failure within a
// second. It is not waited for beyond that moment.
bool DesktopStartProcess(std::span<const char* const> argv);
