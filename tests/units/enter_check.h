// One Enter conversion checked box by box.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "units/category.h"

namespace units {

constexpr std::string_view kPattern = "0.00000";       // the default display pattern
constexpr std::string_view kScientific = "0.00000E-";  // scientific notation, five places
constexpr std::string_view kOverflow = numtext::kOverflowText;

// A case that types `text` into box `typed` and presses Enter with
// `pattern`: every one of the N boxes afterwards, box 0 first.
template <std::size_t N>
struct BoxCase {
  const char* name;
  int typed;
  std::string_view text;  // what the box holds when Enter is pressed
  std::string_view pattern;
  std::array<std::string_view, N> expected;
};

// A case with the default pattern, on the array `array` of the screen.
struct EnterCase {
  const char* name;
  int array;
  int typed;
  const char* text;  // what the user left in the typed box
  std::vector<std::string> expected;
};

template <std::size_t N>
void PrintTo(const BoxCase<N>& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

// Every box of `array` holds `start`, box `typed` holds `text`; Enter is
// pressed there with `pattern`, and every box must then read as `expected`
// (by index).
template <typename Expected>
void ExpectEnter(const UnitArray& array, int typed, std::string_view text, std::string_view start,
                 std::string_view pattern, const Expected& expected) {
  ASSERT_EQ(array.units.size(), std::size(expected));
  std::vector<std::string> texts(array.units.size(), std::string(start));
  texts[static_cast<std::size_t>(typed)] = text;
  EnterConversion(array, texts, typed, pattern);
  std::size_t k = 0;
  for (const auto& want : expected) {
    EXPECT_EQ(texts[k], std::string_view(want))
        << array.name << "(" << k << ") " << array.units[k].caption;
    ++k;
  }
}

}  // namespace units
