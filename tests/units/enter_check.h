// The Enter conversion of one unit array checked box by box: the one case
// type and the one test every category's table of cases runs through.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "units/category.h"

namespace units {

constexpr std::string_view kPattern = "0.00000";       // the default display pattern
constexpr std::string_view kScientific = "0.00000E-";  // scientific notation, five places
constexpr std::string_view kOverflow = numtext::kOverflowText;

// Types `text` into box `typed`, presses Enter with `pattern`: every box of
// the array afterwards, box 0 first.
struct EnterCase {
  const char* name;
  int typed;
  std::string_view text;  // what the box holds when Enter is pressed
  std::string_view pattern;
  std::vector<std::string_view> expected;
};

// A case on the array it runs on.
struct ArrayCase {
  const UnitArray* array;
  EnterCase c;
};

inline void PrintTo(const ArrayCase& c, std::ostream* os) { *os << c.c.name; }

inline std::vector<ArrayCase> On(const UnitArray& array, std::span<const EnterCase> cases) {
  std::vector<ArrayCase> all;
  for (const EnterCase& c : cases) all.push_back({&array, c});
  return all;
}

inline std::string CaseName(const testing::TestParamInfo<ArrayCase>& info) {
  return info.param.c.name;
}

// Every box starts with a stale number, the typed box with the case's text;
// after Enter every box must read as expected. A box the conversion leaves
// alone, or reads when it should not, shows. Instantiated once per category:
//   INSTANTIATE_TEST_SUITE_P(Length, EnterOnArray,
//                            testing::ValuesIn(On(Length().arrays[0], kCases)), CaseName);
class EnterOnArray : public testing::TestWithParam<ArrayCase> {};

}  // namespace units
