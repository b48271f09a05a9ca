// Fuzz target: the Enter conversion of every category on any box texts.
//
// The first byte picks the unit array (the nine categories, Energy and Power
// with its two), the second the box Enter is pressed in, the third the
// display pattern; the rest, split at "\n", are the boxes' texts by index.
//
// Oracles:
// - every box of the array afterwards holds numtext::kOverflowText exactly or
//   one number as the program writes it, in full (oracle::IsWrittenNumberText);
//   no box keeps a text it held before Enter unless it reads as a number;
// - the typed box holds the general text of its typed value;
// - a typed value beyond the range of a double, or Enter on a box holding the
//   overflow text, fills every box with the overflow text;
// - when the base box shows the overflow text, no other box shows a number
//   (those would be computed from a text that reads back as 0), apart from
//   the typed box's own value.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "oracle.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace {

// A box's text. (The general text of the very largest doubles,
// 1.79769313486232E+308, is complete but reads back beyond the range: the
// next Enter on it shows the overflow text.)
bool IsBoxText(const std::string& t) {
  return numtext::IsOverflowText(t) || oracle::IsWrittenNumberText(t);
}

std::vector<const units::UnitArray*> AllArrays() {
  std::vector<const units::UnitArray*> arrays;
  for (const units::Category* c :
       {&units::Length(), &units::Volume(), &units::Mass(), &units::Area(), &units::Time(),
        &units::Temperature(), &units::Velocity(), &units::EnergyAndPower(), &units::Pressure()}) {
    for (const units::UnitArray& a : c->arrays) arrays.push_back(&a);
  }
  return arrays;
}

// The patterns the settings build, one from a hand-edited file, the widest
// the pattern grammar allows, and one outside it.
constexpr std::string_view kPatterns[] = {
    "0.00000",           "0",         "0.0",  "0.0000000000",
    "0.0#########",      "0.0##E-",   "0E-",  "0.0000000000E-",
    "0.000000000000000", "0.00###E-", "#.##", "",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const units::UnitArray*> arrays = AllArrays();
  if (size < 3) return 0;
  const units::UnitArray& array = *arrays[data[0] % arrays.size()];
  const int n = static_cast<int>(array.units.size());
  const int typed = data[1] % n;
  const std::string_view pattern = kPatterns[data[2] % std::size(kPatterns)];

  std::vector<std::string> texts(static_cast<std::size_t>(n), "junk");
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::size_t pos = 0;
  for (int k = 0; k < n && pos <= rest.size(); ++k) {
    const std::size_t end = std::min(rest.find('\n', pos), rest.size());
    texts[static_cast<std::size_t>(k)] = std::string(rest.substr(pos, end - pos));
    pos = end + 1;
  }
  // The typed value; the overflow text an earlier Enter left stands for a
  // value beyond the range.
  const std::string& typed_text = texts[static_cast<std::size_t>(typed)];
  const double t =
      numtext::IsOverflowText(typed_text) ? HUGE_VAL : numtext::ParseNumber(typed_text);

  units::EnterConversion(array, texts, typed, pattern);

  for (const std::string& box : texts) Check(IsBoxText(box));
  Check(texts[static_cast<std::size_t>(typed)] == numtext::NumberToText(t));
  if (!std::isfinite(t)) {
    for (const std::string& box : texts) Check(numtext::IsOverflowText(box));
  }
  if (numtext::IsOverflowText(texts[static_cast<std::size_t>(array.base)])) {
    for (int k = 0; k < n; ++k) {
      if (k != typed) Check(numtext::IsOverflowText(texts[static_cast<std::size_t>(k)]));
    }
  }
  return 0;
}
