/*
 * Runs one case through EnterConversion, which rewrites the texts in place, and compares them box
 * by box.
 */
#include "enter_check.h"

namespace units {
namespace {

TEST_P(EnterOnArray, WritesEveryBox) {
  const UnitArray& array = *GetParam().array;
  const EnterCase& c = GetParam().c;
  // Equal sizes keep expected[k] in range in the loop below.
  ASSERT_EQ(array.units.size(), c.expected.size());
  std::vector<std::string> texts(array.units.size(), "99");
  texts[static_cast<std::size_t>(c.typed)] = c.text;
  EnterConversion(array, texts, c.typed, c.pattern);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(texts[k], c.expected[k]) << array.name << "(" << k << ") " << array.units[k].caption;
  }
}

}  // namespace
}  // namespace units
