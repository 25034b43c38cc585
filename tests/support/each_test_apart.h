// Runs the tests of a program-test binary each in a process of its own.
// The program under test can start once a process (the window manager
// keeps its registered classes for the life of the process, as the device
// does), so a binary run by hand with several tests selected starts itself
// again for each one and reports each child's verdict; CTest, which runs
// one test a process, and a filter that selects one test run in place.
#pragma once

// Call in place of RUN_ALL_TESTS, after InitGoogleTest.
int RunEachTestApart(int argc, char** argv);

// In the process that runs one test: true once the program has started,
// so that a second start fails instead of running on a used process.
bool ClaimProgramStart();
