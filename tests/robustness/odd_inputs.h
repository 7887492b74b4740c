#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tindrel::testing {

// A bad or odd text typed into a number field, and what the rules make of
// it. Empty views and texts mean: no message, no failure, nothing written.
struct OddInput {
  std::string name;
  std::string text;
  std::string separator;          // the user's decimal separator
  std::string_view fieldMessage;  // on leaving an interval or a rate field
  std::string reciprocal;         // what the partner field then shows
  std::string_view asInterval;    // the failure of reading it into a countdown
  std::string_view asPause;       // the failure of pausing for it

  // A pause field refuses what an interval field refuses, zero aside.
  std::string_view PauseFieldMessage() const;

  friend void PrintTo(const OddInput& input, std::ostream* os) { *os << input.name; }
};

const std::vector<OddInput>& OddInputs();

std::string OddInputName(const ::testing::TestParamInfo<OddInput>& info);

}  // namespace tindrel::testing
