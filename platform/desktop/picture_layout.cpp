/*
 * Turns the scale setting, or failing that the display's room, into an opening scale.
 */
#include "platform/desktop/picture_layout.h"

#include <algorithm>

bool IsScaleSetting(const char* setting) {
  return setting && setting[0] >= '1' && setting[0] <= '8' && setting[1] == 0;
}

int StartScale(const char* setting, int usableWidth, int usableHeight, int width, int height) {
  if (IsScaleSetting(setting)) return setting[0] - '0';
  if (width <= 0 || height <= 0) return 1;
  // Whole division: 1920 x 1080 for a 240 x 294 screen gives min(8, 3) = 3.
  return std::max(1, std::min(usableWidth / width, usableHeight / height));
}
