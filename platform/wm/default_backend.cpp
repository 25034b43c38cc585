// No default backend unless the program links one: a backend library that
// is a program's default brings a strong DefaultBackend of its own.
#include "platform/backend.h"

__attribute__((weak)) const Backend* DefaultBackend() { return nullptr; }
