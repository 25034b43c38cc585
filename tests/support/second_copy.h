// A second copy of the game, run as another process of this test program.
#pragma once
#include <filesystem>
#include <string>

// The folder that stands for /tmp in the single-copy channel of this test
// and of the copies it starts: "shared" beside the data folder, made here.
std::filesystem::path UseTestSharedFolder();

inline constexpr char kSecondCopyRole[] = "--second-copy";

// In the child: the game's WinMain with the single-copy channel on; its exit code.
int RunSecondCopy();
// In the test: starts the child with the same environment and waits for
// its exit code; -1 when it could not be run or did not exit.
int StartSecondCopy();

// Copies started all at once: each waits for the gate file, then runs the
// game's WinMain with the single-copy channel on. The one that gets to run
// stays in its message loop until the done file appears and then ends with
// 100 + the raises it was asked for; the others end with WinMain's code.
inline constexpr char kRacingCopyRole[] = "--racing-copy";
int RunRacingCopy(const char* gate, const char* done);
// Starts one such copy without waiting; its process id, or -1.
int SpawnRacingCopy(const std::string& gate, const std::string& done);
