// What every rule test starts from: zeroed records with the defaults of a
// fresh start, an empty log of calls, and boards written as pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "rules/records.h"
#include "tests/support/fake_operations.h"

// Every record zero, then the defaults a start without a state file has,
// and a game in progress on whatever board the test sets.
void ResetRecords();

// Sets the board from a picture in the notation of rules/board_text.h
// ('.' empty, '0'..'4' a bubble, 'A'..'E' one marked) and lays it out; the
// calls of the layout are taken off the log.
void SetBoard(std::string_view picture);
// The board in play as a picture, each row ended by '\n'.
std::string BoardPicture();
// The marks of the board in play: '#' marked, '.' not.
std::string MarksPicture();
// Sets queue column q from its entries, bottom bubble first ("31" is 3 at the
// bottom, 1 above it); the rest of the column up to rows is empty.
void SetQueueColumn(int q, std::string_view entries);

// A picture written in a test, indented and with surrounding blank lines,
// in the form BoardPicture prints.
std::string Picture(std::string_view text);

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;  // prints the calls of a failed test
};
