// One Enter conversion checked box by box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zuzizuv/category.h"

namespace zuzizuv {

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

}  // namespace zuzizuv
