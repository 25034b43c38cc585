// What the program's command line asks for before the game starts.
#pragma once
#include <cstdio>
#include <optional>
#include <span>

// Answers --help (the usage and the environment, on `out`) and --version;
// any other argument is a mistake, told in one line and the usage on `err`.
// With several requests, the first is answered.
// Returns the exit code of an answered request (0, or 2 for a mistake),
// nothing when the game should start.
std::optional<int> AnswerCommandLine(std::span<const char* const> args, std::FILE* out,
                                     std::FILE* err);
