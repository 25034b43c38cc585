// Inside the GDI area: a sans face found through fontconfig, for a machine
// without the program's known font files. fontconfig is loaded at the first
// question, not linked: on the normal path neither the library nor its
// configuration is in memory.
#pragma once
#include "platform/host_text.h"

struct FallbackFace {
  HostText path;  // empty when it is too long
  int index = 0;
  bool embolden = false;  // fontconfig asks for synthetic bold (no bold face)
};

// The best sans face of the weight (FW_*); false when there is none or no fontconfig.
bool FindFallbackFace(int weight, FallbackFace& found);
// Whether fontconfig and its configuration are loaded.
bool FallbackLoaded();
// Drops the configuration and the library.
void ReleaseFallback();
