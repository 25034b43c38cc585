// The average score of a style as the statistics and the result dialogs show it.
#pragma once
#include "platform/wintypes.h"
#include "rules/records.h"

constexpr int kAverageText = 32;  // WCHARs that FormatAverage may write, NUL included

// Whole-number quotient ("%ld"), or two decimals when Settings.averageDecimals
// is set; "0" or "0.00" for a style without games.
void FormatAverage(const StyleStats& style, WCHAR* out);
