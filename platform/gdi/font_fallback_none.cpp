// No fallback face where there is no fontconfig (the page): its font files
// are laid out with the program, so the known faces are always found.
#include "platform/gdi/font_fallback.h"

bool FindFallbackFace(int, FallbackFace&) { return false; }
bool FallbackLoaded() { return false; }
void ReleaseFallback() {}
