// Tables of cases for parametrised tests. A case derives from NamedCase and
// gives its name first ({"SixBubbles", board, cue}); the name is printed
// for a failing case and, through CaseName, names the test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

struct NamedCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }
};

// The test's name for a case: its name with every character that is not a
// letter or a digit made '_'.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
  std::string name = c.param.name;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}
