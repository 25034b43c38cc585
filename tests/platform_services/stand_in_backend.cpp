// Used only while the build has no window manager: the current backend is
// whatever the test program chose.
#include "platform/backend.h"

namespace {
const Backend* current = nullptr;
}

void UseBackend(const Backend* backend) { current = backend; }
const Backend& CurrentBackend() { return *current; }
