// Operations of the other layers that draw nothing, play nothing and save
// nothing, so the rules can run on the records alone: for the benchmark, the
// allocation test and the command-line player. Nothing here allocates. The
// save that saves nothing is apart, in null_save.cpp, so that the play
// fuzzer can run these operations over the real save.
#pragma once

#include <cstdint>

#include "rules/operations.h"

struct NullOperations {
  ClientRect client;   // what MainClientRect answers
  int32_t seed;        // what NewSeed answers
  int64_t pausedMs;    // sum of every pause asked for
  int64_t cellsDrawn;  // DrawCell calls
};

extern NullOperations nullOperations;
