// A private X server for the tests that open a real window: Xvfb picks a
// free display itself, so a test never depends on which displays other
// programs hold.
#pragma once

#include <sys/types.h>

#include <string>

// Whether a program is on the PATH.
bool OnPath(const char* program);

// Starts Xvfb with one screen of that size; its display (":N"), or empty
// when it did not start. `server` is its process, 0 when none.
std::string StartXvfb(pid_t& server, const char* screen = "800x700x24");

// Ends a server StartXvfb started.
void StopXvfb(pid_t& server);
