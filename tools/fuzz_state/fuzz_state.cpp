// libFuzzer target: any bytes as the state file must load into records that
// keep every index in range, without reading or writing outside a record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fuzz_state/load_bytes.h"
#include "tools/fuzz_state/state_ranges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadBytes(data, size);
  if (const char* broken = FirstBrokenRange()) {
    std::fprintf(stderr, "loaded state breaks its range: %s\n", broken);
    std::abort();
  }
  return 0;
}
