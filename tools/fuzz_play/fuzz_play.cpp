// libFuzzer target: any bytes, played as a state file and the actions on
// it, must keep every record in range and come back whole from the save.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz_play/play_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const char* broken = PlayBytes({data, size})) {
    std::fprintf(stderr, "played state broke: %s\n", broken);
    std::abort();
  }
  return 0;
}
