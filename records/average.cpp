/*
 * Tests for zero games before dividing; a total of 7 over 2 games gives 3, or 3.50 with decimals.
 */
#include "records/average.h"

#include "platform/windows.h"

void FormatAverage(const StyleStats& style, WCHAR* out) {
  if (style.games == 0) {
    wsprintfW(out, u"0%s", settings.averageDecimals ? u".00" : u"");
  } else if (settings.averageDecimals) {
    wsprintfW(out, u"%0.02lf", static_cast<double>(style.totalScore) / style.games);
  } else {
    wsprintfW(out, u"%ld", static_cast<long>(int64_t{style.totalScore} / style.games));
  }
}
