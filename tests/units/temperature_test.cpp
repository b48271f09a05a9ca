// Temperature (Form11): four scales through the Centigrade box c(0).
//
// Every case types one text into one box, presses Enter and checks the text of
// every box afterwards: the typed box in general form; the base box in general
// form when it was typed into and by the pattern otherwise; every other box by
// the pattern. Each formula is met in both directions with a value that shows
// its offset and sign, and with ten decimal places where the single-precision
// factors show: 9/5 as a single is 1.7999999523162842 and 5/9 is
// 0.5555555820465088, so a double quotient, a textbook 1.8 or a moved offset
// changes a box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "enter_check.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace units {
namespace {

// The boxes c(0) to c(3), by index.
enum Box : int { kCentigrade, kKelvin, kFahrenheit, kRankine };

constexpr std::string_view kTenPlaces = "0.0000000000";

// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: the base box keeps the general form.
    {"centigrade_100", kCentigrade, "100", kPattern,
     {"100", "373.15000", "212.00000", "671.67000"}},
    // 1000 * 1.7999999523162842 shows in the fifth place: 1831.99995, not 1832.
    {"centigrade_1000", kCentigrade, "1000", kPattern,
     {"1000", "1273.15000", "1831.99995", "2291.66995"}},
    {"centigrade_minus_40", kCentigrade, "-40", kPattern,
     {"-40", "233.15000", "-40.00000", "419.67000"}},
    // An empty box converts 0: the other boxes show the offsets.
    {"centigrade_empty", kCentigrade, "", kPattern,
     {"0", "273.15000", "32.00000", "491.67000"}},
    // The base box receives 100.000004768372 (5/9 as a single), then the pattern.
    {"fahrenheit_212", kFahrenheit, "212", kPattern,
     {"100.00000", "373.15000", "212", "671.67000"}},
    {"kelvin_0", kKelvin, "0", kPattern,
     {"-273.15000", "0", "-459.66999", "0.00001"}},
    // "Clear" leaves one space, which converts 0.
    {"kelvin_after_clear", kKelvin, " ", kPattern,
     {"-273.15000", "0", "-459.66999", "0.00001"}},
    // -491.67 * 0.5555555820465088: -273.15001, where 5/9 gives -273.15000.
    {"rankine_0", kRankine, "0", kPattern,
     {"-273.15001", "-0.00001", "-459.67001", "0"}},
    // The typed box is rewritten in general form.
    {"fahrenheit_trailing_letters", kFahrenheit, "-40abc", kPattern,
     {"-40.00000", "233.15000", "-40", "419.67000"}},
    // Ten places show the single-precision factors in every direction.
    {"centigrade_100_ten_places", kCentigrade, "100", kTenPlaces,
     {"100", "373.1500000000", "211.9999952316", "671.6699952316"}},
    {"fahrenheit_212_ten_places", kFahrenheit, "212", kTenPlaces,
     {"100.0000047684", "373.1500047684", "212", "671.6700038147"}},
    {"kelvin_300_ten_places", kKelvin, "300", kTenPlaces,
     {"26.8500000000", "300", "80.3299987197", "539.9999987197"}},
    {"rankine_600_ten_places", kRankine, "600", kTenPlaces,
     {"60.1833362031", "333.3333362031", "140.3300022958", "600"}},
    {"rankine_scientific", kRankine, "1E6", kScientific,
     {"5.55282E5", "5.55556E5", "9.99540E5", "1000000"}},
    // The factor takes the Fahrenheit and Rankine values beyond the range of a
    // double; the Kelvin value stays within it.
    {"centigrade_fahrenheit_beyond_range", kCentigrade, "1E308", kScientific,
     {"1E+308", "1.00000E308", kOverflow, kOverflow}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Temperature, EnterOnArray,
                         testing::ValuesIn(On(Temperature().arrays[0], kCases)), CaseName);

}  // namespace
}  // namespace units
