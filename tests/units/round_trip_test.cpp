// Every unit of every category: converting from the base undoes converting to
// it. A wrong sign, offset, factor or constant in one direction of a unit's
// formulas, or operands swapped, brings the value back changed; a fault that
// both directions share is left to the category's table test.
//
// The round trip runs on the formulas alone, without the 15-digit text that
// the screens put between them, so the only slack is the rounding of each
// operation: at most four roundings each way, each within 1.1E-16 of the
// value, so at most 9E-16 in every category but Temperature (about 5E-16 is
// seen). Each category's tolerance lies above that and well below the
// smallest change that one wrong digit in its constants makes: a digit in the
// last place of its longest constant.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "units/category_screens.h"

namespace units {
namespace {

struct RoundTripCase {
  const char* name;
  const Category& (*category)();
  // The value may come back off by relative * (|t| + offset_span).
  double relative;
  double offset_span;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const RoundTripCase kCases[] = {
    // 39.370078740156 inches per meter (14 digits): a last digit off is 2.5E-14.
    {"Length", Length, 5e-15, 0},
    // 0.0295735295625 liters per fluid ounce (12 digits): 3.4E-12.
    {"Volume", Volume, 1e-13, 0},
    // 28.349523 grams per ounce and 1.7718452 per dram (8 digits): 3.5E-8.
    {"Mass", Mass, 1e-9, 0},
    // 2589988.110336 square meters per square mile (13 digits): 3.9E-13.
    {"Area", Area, 1e-13, 0},
    // 365.256365741 days a year, 36525.6365741 a century (12 digits): 2.7E-12.
    {"Time", Time, 1e-13, 0},
    // 344.1611405 meters per second for Mach 1 (10 digits): 2.9E-10.
    {"Velocity", Velocity, 5e-11, 0},
    // 1.35581768186933 joules per foot-pound-force (15 digits): 7.4E-15.
    {"EnergyAndPower", EnergyAndPower, 2e-15, 0},
    // 9.86923266716 atmospheres per 10^6 pascals (12 digits): 1.0E-12.
    {"Pressure", Pressure, 2e-13, 0},
    // The single-precision factors 5/9 and 9/5 multiply to 1 + 2.1E-8, so a
    // Fahrenheit or Rankine value comes back 2.1E-8 of its distance from the
    // scale's offset (at most 491.67) away. The offsets have two decimals: a
    // last digit off moves a value by 0.01, beyond this tolerance for all but
    // the largest of the values below. The factors' own precision shows in
    // the Temperature table test.
    {"Temperature", Temperature, 3e-8, 491.67},
};
// clang-format on

// Neither 1 nor -1, where a swapped quotient (c / x for x / c) would come
// back unchanged; small and large values where a power of ten shows.
constexpr double kValues[] = {-2.5, 0.37, 42.0, 3.1e-7, 7.7e6};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, FromTheBaseUndoesToTheBase) {
  const RoundTripCase& c = GetParam();
  for (const UnitArray& array : c.category().arrays) {
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      const Unit& u = array.units[k];
      if (static_cast<int>(k) == array.base) continue;
      for (const double t : kValues) {
        const double base = u.toBase(t);
        EXPECT_NEAR(u.fromBase(base), t, c.relative * (std::fabs(t) + c.offset_span))
            << array.name << "(" << k << ") " << u.caption << " from " << t << " through " << base;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, RoundTrip, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace units
