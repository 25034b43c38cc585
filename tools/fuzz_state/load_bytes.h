// Loads bytes as the state file of a private data folder made once per
// process (XDG_DATA_HOME is pointed at it), over records reset to zero as
// at start-up.
#pragma once
#include <cstddef>
#include <cstdint>

void LoadBytes(const uint8_t* data, size_t size);
