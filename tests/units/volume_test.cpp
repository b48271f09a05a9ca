// Volume (Form4): fourteen units through the liter box c(6).
//
// Every case types one text into one box, presses Enter and checks the text of
// every box afterwards: the typed box in general form; the base box in general
// form when it was typed into and by the pattern otherwise; every other box by
// the pattern. Several cases sit where the grouping of a formula or one of its
// rounded constants shows in the digits, so that a merged or reordered factor,
// or a textbook constant, changes a box.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enter_check.h"
#include "numtext/numtext.h"
#include "shell/screen.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace units {
namespace {

// The boxes c(0) to c(13), by index.
enum Box : int {
  kFluidOunces,
  kFluidQuarts,
  kFluidPints,
  kDryPints,
  kDryQuarts,
  kGallons,
  kLiters,
  kMilliliters,
  kCubicCentimeters,
  kCubicDecimeters,
  kCubicMeters,
  kCubicInches,
  kCubicFeet,
  kCubicYards
};

// The boxes of the left column on the first line of each case, those of the
// right column on the second.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: the base box keeps the general form.
    {"liters_base_box", kLiters, "1", kPattern,
     {"33.81402", "1.05669", "2.11338", "1.81617", "0.90808", "0.26417", "1",
      "1000.00000", "1000.00000", "1.00000", "0.00100", "61.02374", "0.03531", "0.00131"}},
    // The base box receives the general text 3.785411784, then the pattern.
    {"gallons", kGallons, "1", kPattern,
     {"128.00000", "4.00000", "8.00000", "6.87494", "3.43747", "1", "3.78541",
      "3785.41178", "3785.41178", "3.78541", "0.00379", "231.00000", "0.13368", "0.00495"}},
    // The base box receives the general text 28.3168465923918.
    {"cubic_feet", kCubicFeet, "1", kPattern,
     {"957.50649", "29.92208", "59.84416", "51.42810", "25.71405", "7.48052", "28.31685",
      "28316.84659", "28316.84659", "28.31685", "0.02832", "1728.00000", "1", "0.03704"}},
    {"cubic_yards", kCubicYards, "1", kPattern,
     {"25852.67533", "807.89610", "1615.79221", "1388.55857", "694.27928", "201.97403", "764.55486",
      "764554.85799", "764554.85799", "764.55486", "0.76455", "46656.00000", "27.00000", "1"}},
    {"dry_quarts", kDryQuarts, "1", kPattern,
     {"37.23671", "1.16365", "2.32729", "2.00000", "1", "0.29091", "1.10122",
      "1101.22090", "1101.22090", "1.10122", "0.00110", "67.20062", "0.03889", "0.00144"}},
    // The cubic decimeter is the liter.
    {"cubic_decimeters", kCubicDecimeters, "1", kPattern,
     {"33.81402", "1.05669", "2.11338", "1.81617", "0.90808", "0.26417", "1.00000",
      "1000.00000", "1000.00000", "1", "0.00100", "61.02374", "0.03531", "0.00131"}},
    // The typed box is rewritten in general form.
    {"gallons_general_form", kGallons, "2.50", kPattern,
     {"320.00000", "10.00000", "20.00000", "17.18734", "8.59367", "2.5", "9.46353",
      "9463.52946", "9463.52946", "9.46353", "0.00946", "577.50000", "0.33420", "0.01238"}},
    {"fluid_ounces_trailing_letters", kFluidOunces, "12abc", kPattern,
     {"12", "0.37500", "0.75000", "0.64453", "0.32226", "0.09375", "0.35488",
      "354.88235", "354.88235", "0.35488", "0.00035", "21.65625", "0.01253", "0.00046"}},
    // A text without a leading number converts 0.
    {"milliliters_without_number", kMilliliters, "abc", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    {"liters_empty", kLiters, "", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0",
      "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    // The dry quart is 1.1012209 liters: 4.54041 with 1.101220942715.
    {"dry_quart_factor", kLiters, "5", kPattern,
     {"169.07011", "5.28344", "10.56688", "9.08083", "4.54042", "1.32086", "5",
      "5000.00000", "5000.00000", "5.00000", "0.00500", "305.11872", "0.17657", "0.00654"}},
    // 35.314666721 cubic feet per cubic meter: 3531466.67215 with 1 / 0.3048^3.
    {"cubic_foot_factor", kLiters, "1E8", kPattern,
     {"3381402270.18430", "105668820.94326", "211337641.88652", "181616603.89845", "90808301.94923", "26417205.23581", "100000000",
      "100000000000.00000", "100000000000.00000", "100000000.00000", "100000.00000", "6102374409.38880", "3531466.67210", "130795.06193"}},
    // The cubic meter multiplies by a computed 10^-3: 0.000015 rounds up, where
    // dividing by 1000 rounds it down.
    {"cubic_meters_times_power", kLiters, "0.015", kPattern,
     {"0.50721", "0.01585", "0.03170", "0.02724", "0.01362", "0.00396", "0.015",
      "15.00000", "15.00000", "0.01500", "0.00002", "0.91536", "0.00053", "0.00002"}},
    // The cubic inch multiplies by 10^-3, 35.314666721 and 1728 in turn:
    // 5980326921.20103, by 35.314666721 * 1728 at once ...102.
    {"cubic_inches_factor_by_factor", kLiters, "98E6", kPattern,
     {"3313774224.78061", "103555444.52439", "207110889.04879", "177984271.82049", "88992135.91024", "25888861.13110", "98000000",
      "98000000000.00000", "98000000000.00000", "98000000.00000", "98000.00000", "5980326921.20103", "3460837.33866", "128179.16069"}},
    // The cubic yard multiplies by 10^-3 and 35.314666721, then divides by 27:
    // 9155654335.07407, by 35.314666721 / 27 at once ...408.
    {"cubic_yards_factor_by_factor", kLiters, "7E12", kPattern,
     {"236698158912901.00000", "7396817466028.16000", "14793634932056.30000", "12713162272891.80000", "6356581136445.92000", "1849204366507.04000", "7000000000000",
      "7000000000000000.00000", "7000000000000000.00000", "7000000000000.00000", "7000000000.00000", "427166208657216.00000", "247202667047.00000", "9155654335.07407"}},
    // The cubic meter, inch and foot multiply by 10^-3 rather than dividing by 1000:
    // from the liter text 154551265493.625, 154551265.49363 cubic meters,
    // 9431296874869.52000 cubic inches and 5457926432.21616 cubic feet, each a
    // last digit lower by 1000.
    {"cubic_measures_times_power", kFluidOunces, "5226E9", kPattern,
     {"5226000000000", "163312500000.00000", "326625000000.00000", "280690759671.60600", "140345379835.80300", "40828125000.00000", "154551265493.62500",
      "154551265493625.00000", "154551265493625.00000", "154551265493.62500", "154551265.49363", "9431296874869.52000", "5457926432.21616", "202145423.41541"}},
    // To liters the cubic inch divides by 35.314666721 and then by 1728 (liter text
    // 46.4573264406427; by the product ...428). 2835 cubic inches are 1.640625
    // cubic feet, a tie that this text rounds down.
    {"cubic_inches_to_liters", kCubicInches, "2835", kPattern,
     {"1570.90909", "49.09091", "98.18182", "84.37422", "42.18711", "12.27273", "46.45733",
      "46457.32644", "46457.32644", "46.45733", "0.04646", "2835", "1.64062", "0.06076"}},
    // To liters the cubic yard divides by 35.314666721 before it multiplies by 27:
    // the liter text is 127680.661285095, by 1000 / (35.314666721 / 27) ...094.
    {"cubic_yards_to_liters", kCubicYards, "167", kPattern,
     {"4317396.77928", "134918.64935", "269837.29871", "231889.28086", "115944.64043", "33729.66234", "127680.66129",
      "127680661.28510", "127680661.28510", "127680.66129", "127.68066", "7791552.00000", "4509.00000", "167"}},
    // To liters the cubic foot multiplies by 1000 first: the liter text is
    // 566336931847835, dividing first would give ...836.
    {"cubic_feet_to_liters", kCubicFeet, "2E13", kPattern,
     {"19150129870394800.00000", "598441558449838.00000", "1196883116899680.00000", "1028561902244740.00000", "514280951122372.00000", "149610389612459.00000", "566336931847835.00000",
      "566336931847835000.00000", "566336931847835000.00000", "566336931847835.00000", "566336931847.83500", "34560000000000000.00000", "20000000000000", "740740740740.74000"}},
    // A liter value beyond the range of a double feeds no box.
    {"cubic_meters_beyond_range", kCubicMeters, "1E306", kPattern,
     {kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow,
      kOverflow, kOverflow, kOverflow, "1E+306", kOverflow, kOverflow, kOverflow}},
    // Only the milliliter and cubic centimeter boxes go beyond the range.
    {"liters_milliliters_beyond_range", kLiters, "1E306", kScientific,
     {"3.38140E307", "1.05669E306", "2.11338E306", "1.81617E306", "9.08083E305", "2.64172E305", "1E+306",
      kOverflow, kOverflow, "1.00000E306", "1.00000E303", "6.10237E307", "3.53147E304", "1.30795E303"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Volume, EnterOnArray, testing::ValuesIn(On(Volume().arrays[0], kCases)),
                         CaseName);

}  // namespace
}  // namespace units
