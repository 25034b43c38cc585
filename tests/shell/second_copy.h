// A second copy of the game, run as another process of this test program.
#pragma once

inline constexpr char kSecondCopyRole[] = "--second-copy";

// In the child: the game's WinMain with the single-copy channel on; its exit code.
int RunSecondCopy();
// In the test: starts the child with the same environment and waits for
// its exit code; -1 when it could not be run or did not exit.
int StartSecondCopy();
