// Inside the desktop backends: a thread of the program's own that nothing
// waits for, plain POSIX (the X connection's guard, the reaping of a
// program started).
#pragma once

// Runs run(argument) on a new thread, detached; false when the system
// gives no thread.
bool DesktopStartDetached(void* (*run)(void*), void* argument);
