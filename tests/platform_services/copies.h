// Runs this test program again as another copy of the game, in one of the
// roles below, and gives its exit code.
#pragma once
#include <initializer_list>

// --find-and-raise <class> <title>: 0 when a published window was found and
//   raised, 2 when none was found, 3 when the raise was not answered.
// --find-and-raise-switched-off <class> <title>: the same with the channel
//   switched off.
// --publish <class> <title>: publishes a window and ends at once.
int RunCopy(std::initializer_list<const char*> arguments);
// Handles the roles above when asked to; false for an ordinary test run.
bool RunCopyRole(int argc, char** argv, int* exitCode);
