// Compiled into every program that links the SDL2 backend: it is that
// program's backend.
#include "platform/sdl/sdl_backend.h"

const Backend* DefaultBackend() { return &SdlBackend(); }
