// Velocity (Form12): the Enter conversion through the meters per second box
// c(1), and the unit table it runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "units/category.h"
#include "units/category_screens.h"
#include "enter_check.h"

namespace units {
namespace {

constexpr int kMetersPerSecond = 1;

// Boxes by index: 0 Centimeters/ Second, 1 Meters/ Second, 2 Kilometers/
// Hour, 3 Knots, 4 Feet/ Second, 5 Inches/ Second, 6 Miles/ Hour, 7 Mach.
class VelocityEnterTest : public testing::TestWithParam<EnterCase> {};

TEST_P(VelocityEnterTest, FillsEveryBox) {
  // Stale numbers in every box: a box the conversion leaves alone, or reads
  // when it should not, shows up.
  const EnterCase& c = GetParam();
  ExpectEnter(Velocity().arrays[0], c.typed, c.text, "99", "0.00000", c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    DefaultPattern, VelocityEnterTest,
    testing::Values(
        // Typed into the base box: it keeps the general form, since the base
        // box is rewritten by the pattern only when another box was typed
        // into.
        EnterCase{"OneMeterPerSecondInTheBaseBox", 0, kMetersPerSecond, "1",
                  {"100.00000", "1", "3.60000", "1.94386", "3.28084", "39.37008", "2.23694",
                   "0.00291"}},
        // The knot is 0.51444144 meters per second, not 1852 / 3600: one knot
        // is 1.85199 kilometers per hour, not 1.85200.
        EnterCase{"OneKnot", 0, 3, "1",
                  {"51.44414", "0.51444", "1.85199", "1", "1.68780", "20.25360", "1.15077",
                   "0.00149"}},
        // Mach 1 is a fixed 344.1611405 meters per second.
        EnterCase{"MachOne", 0, 7, "1",
                  {"34416.11405", "344.16114", "1238.98011", "668.99964", "1129.13760",
                   "13549.65120", "769.86655", "1"}},
        // The base box holds 0.277777777777778, 1000 / 3600 to 15 digits.
        EnterCase{"OneKilometerPerHour", 0, 2, "1",
                  {"27.77778", "0.27778", "1", "0.53996", "0.91134", "10.93613", "0.62137",
                   "0.00081"}},
        EnterCase{"SixtyMilesPerHour", 0, 6, "60",
                  {"2682.24000", "26.82240", "96.56064", "52.13888", "88.00000", "1056.00000",
                   "60", "0.07794"}},
        // Twelve inches divide by 12 first, then take the foot's factor.
        EnterCase{"TwelveInchesPerSecondAreAFoot", 0, 5, "12",
                  {"30.48000", "0.30480", "1.09728", "0.59249", "1.00000", "12", "0.68182",
                   "0.00089"}},
        // Large enough to show every digit, so the grouping of each formula
        // shows: centimeters per second are x * 100 (not x / 0.01),
        // kilometers per hour x * 3600 / 1000 (not x * 3.6), inches per
        // second x / 0.3048 * 12 (not x * 12 / 0.3048).
        EnterCase{"FromBaseGroupingShowsInLargeValues", 0, kMetersPerSecond, "49E20",
                  {"490000000000000029360128.00000", "4.9E+21", "17640000000000002097152.00000",
                   "9524893639983589490688.00000", "16076115485564304621568.00000",
                   "192913385826771638681600.00000", "10960987831066572095488.00000",
                   "14237516742538805248.00000"}},
        // The base box holds t * 1000 / 3600 to 15 digits, 5.55555555555555E+19
        // (t / 3.6 or t * (1000 / 3600) round to another text).
        EnterCase{"KilometersPerHourGoInByTimes1000Over3600", 0, 2, "20E19",
                  {"5555555555555550429184.00000", "55555555555555500032.00000", "2E+20",
                   "107991991383033790464.00000", "182268883056284434432.00000",
                   "2187226596675413344256.00000", "124274238447466676224.00000",
                   "161423092319033920.00000"}},
        EnterCase{"TypedBoxRewrittenInGeneralForm", 0, 3, "1.50",
                  {"77.16622", "0.77166", "2.77798", "1.5", "2.53170", "30.38040", "1.72616",
                   "0.00224"}},
        EnterCase{"ExponentTypedIntoTheBaseBox", 0, kMetersPerSecond, "2e3",
                  {"200000.00000", "2000", "7200.00000", "3887.71169", "6561.67979",
                   "78740.15748", "4473.87258", "5.81123"}},
        // "Clear" leaves one space in every box; Enter there converts 0.
        EnterCase{"ClearedBoxConvertsZero", 0, 3, " ",
                  {"0.00000", "0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000",
                   "0.00000"}}),
    [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace units
