// Velocity (Form12): the Enter conversion through the meters per second box
// c(1), and the unit table it runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "enter_check.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace units {
namespace {

constexpr int kMetersPerSecond = 1;

// Boxes by index: 0 Centimeters/ Second, 1 Meters/ Second, 2 Kilometers/
// Hour, 3 Knots, 4 Feet/ Second, 5 Inches/ Second, 6 Miles/ Hour, 7 Mach.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: it keeps the general form, since the base
    // box is rewritten by the pattern only when another box was typed
    // into.
    {"OneMeterPerSecondInTheBaseBox", kMetersPerSecond, "1", kPattern,
     {"100.00000", "1", "3.60000", "1.94386", "3.28084", "39.37008", "2.23694",
      "0.00291"}},
    // The knot is 0.51444144 meters per second, not 1852 / 3600: one knot
    // is 1.85199 kilometers per hour, not 1.85200.
    {"OneKnot", 3, "1", kPattern,
     {"51.44414", "0.51444", "1.85199", "1", "1.68780", "20.25360", "1.15077",
      "0.00149"}},
    // Mach 1 is a fixed 344.1611405 meters per second.
    {"MachOne", 7, "1", kPattern,
     {"34416.11405", "344.16114", "1238.98011", "668.99964", "1129.13760",
      "13549.65120", "769.86655", "1"}},
    // The base box holds 0.277777777777778, 1000 / 3600 to 15 digits.
    {"OneKilometerPerHour", 2, "1", kPattern,
     {"27.77778", "0.27778", "1", "0.53996", "0.91134", "10.93613", "0.62137",
      "0.00081"}},
    {"SixtyMilesPerHour", 6, "60", kPattern,
     {"2682.24000", "26.82240", "96.56064", "52.13888", "88.00000", "1056.00000",
      "60", "0.07794"}},
    // Twelve inches divide by 12 first, then take the foot's factor.
    {"TwelveInchesPerSecondAreAFoot", 5, "12", kPattern,
     {"30.48000", "0.30480", "1.09728", "0.59249", "1.00000", "12", "0.68182",
      "0.00089"}},
    // Enough digits to show the grouping of each formula: kilometers per
    // hour are x * 3600 / 1000 (x * 3.6 gives 320734411672.17000), inches
    // per second x / 0.3048 * 12 (x * 12 / 0.3048 gives ...06000).
    {"FromBaseGroupingShowsInLargeValues", kMetersPerSecond, "89092892131.1582", kPattern,
     {"8909289213115.82000", "89092892131.1582", "320734411672.16900",
      "173183739107.71700", "292299514866.00500", "3507594178392.05000",
      "199295123772.27600", "258869702.72624"}},
    // Centimeters per second are x * 100: x / 0.01 gives 1542.99827.
    {"CentimetersPerSecondAreTimes100", kMetersPerSecond, "15.42998275", kPattern,
     {"1542.99828", "15.42998275", "55.54794", "29.99366", "50.62330", "607.47964",
      "34.51589", "0.04483"}},
    // The base box holds t * 1000 / 3600 to 15 digits, 5.55555555555555E+19
    // (t / 3.6 or t * (1000 / 3600) round to another text).
    {"KilometersPerHourGoInByTimes1000Over3600", 2, "20E19", kPattern,
     {"5555555555555550000000.00000", "55555555555555500000.00000", "2E+20",
      "107991991383034000000.00000", "182268883056284000000.00000",
      "2187226596675410000000.00000", "124274238447467000000.00000",
      "161423092319034000.00000"}},
    {"TypedBoxRewrittenInGeneralForm", 3, "1.50", kPattern,
     {"77.16622", "0.77166", "2.77798", "1.5", "2.53170", "30.38040", "1.72616",
      "0.00224"}},
    {"ExponentTypedIntoTheBaseBox", kMetersPerSecond, "2e3", kPattern,
     {"200000.00000", "2000", "7200.00000", "3887.71169", "6561.67979",
      "78740.15748", "4473.87258", "5.81123"}},
    // "Clear" leaves one space in every box; Enter there converts 0.
    {"ClearedBoxConvertsZero", 3, " ", kPattern,
     {"0.00000", "0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000",
      "0.00000"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Velocity, EnterOnArray,
                         testing::ValuesIn(On(Velocity().arrays[0], kCases)), CaseName);

}  // namespace
}  // namespace units
