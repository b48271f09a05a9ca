// Area (Form6): twelve units through the square meter box c(8).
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

// The boxes c(0) to c(11), by index.
enum Box : int {
  kSquareInches,
  kSquareFeet,
  kSquareYards,
  kSquareRods,
  kSquareMiles,
  kAcres,
  kSquareMillimeters,
  kSquareCentimeters,
  kSquareMeters,
  kCentares,
  kHectares,
  kSquareKilometers
};

// The boxes of the left column on the first line of each case, those of the
// right column on the second.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: the base box keeps the general form.
    {"square_meters_base_box", kSquareMeters, "1", kPattern,
     {"1550.00310", "10.76391", "1.19599", "0.03954", "0.00000", "0.00025",
      "1000000.00000", "10000.00000", "1", "1.00000", "0.00010", "0.00000"}},
    // The base box receives the general text 0.09290304, then the pattern.
    {"square_feet", kSquareFeet, "1", kPattern,
     {"144.00000", "1", "0.11111", "0.00367", "0.00000", "0.00002",
      "92903.04000", "929.03040", "0.09290", "0.09290", "0.00001", "0.00000"}},
    // The square rod is 25.293 square meters: 30.25018 square yards.
    {"square_rods", kSquareRods, "1", kPattern,
     {"39204.22841", "272.25159", "30.25018", "1", "0.00001", "0.00625",
      "25293000.00000", "252930.00000", "25.29300", "25.29300", "0.00253", "0.00003"}},
    {"acres", kAcres, "1", kPattern,
     {"6272640.00000", "43560.00000", "4840.00000", "159.99907", "0.00156", "1",
      "4046856422.40000", "40468564.22400", "4046.85642", "4046.85642", "0.40469", "0.00405"}},
    {"square_miles", kSquareMiles, "1", kPattern,
     {"4014489600.00000", "27878400.00000", "3097600.00000", "102399.40341", "1", "640.00000",
      "2589988110336.00000", "25899881103.36000", "2589988.11034", "2589988.11034", "258.99881", "2.58999"}},
    // The centare is the square meter.
    {"centares", kCentares, "1", kPattern,
     {"1550.00310", "10.76391", "1.19599", "0.03954", "0.00000", "0.00025",
      "1000000.00000", "10000.00000", "1.00000", "1", "0.00010", "0.00000"}},
    // The typed box is rewritten in general form, the base box too.
    {"hectares_general_form", kHectares, "1.50", kPattern,
     {"23250046.50009", "161458.65625", "17939.85069", "593.04946", "0.00579", "3.70658",
      "15000000000.00000", "150000000.00000", "15000.00000", "15000.00000", "1.5", "0.01500"}},
    {"square_meters_exponent_form", kSquareMeters, "2e3", kPattern,
     {"3100006.20001", "21527.82083", "2391.98009", "79.07326", "0.00077", "0.49421",
      "2000000000.00000", "20000000.00000", "2000", "2000.00000", "0.20000", "0.00200"}},
    {"acres_trailing_letters", kAcres, "12abc", kPattern,
     {"75271680.00000", "522720.00000", "58080.00000", "1919.98881", "0.01875", "12",
      "48562277068.80000", "485622770.68800", "48562.27707", "48562.27707", "4.85623", "0.04856"}},
    // A text without a leading number converts 0.
    {"square_inches_without_number", kSquareInches, "abc", kPattern,
     {"0", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    {"square_meters_empty", kSquareMeters, "", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000"}},
    // The square kilometer divides by a computed 10^6: 0.000005 rounds up, where
    // multiplying by 10^-6 rounds it down.
    {"square_kilometers_divide_by_power", kSquareMeters, "5", kPattern,
     {"7750.01550", "53.81955", "5.97995", "0.19768", "0.00000", "0.00124",
      "5000000.00000", "50000.00000", "5", "5.00000", "0.00050", "0.00001"}},
    // The hectare divides by 10000: multiplying by 10^-4 gives 0.00019.
    {"hectares_divide", kSquareMeters, "1.85", kPattern,
     {"2867.50574", "19.91323", "2.21258", "0.07314", "0.00000", "0.00046",
      "1850000.00000", "18500.00000", "1.85", "1.85000", "0.00018", "0.00000"}},
    // The square foot and square yard divide by 0.00064516, 144 and 9 in turn:
    // 8718767437.53487 and 968751937.50387, each ...8 by one product.
    {"square_feet_and_yards_divide_in_turn", kSquareMeters, "81E7", kPattern,
     {"1255502511005.02000", "8718767437.53487", "968751937.50387", "32024670.85755", "312.74275", "200155.35899",
      "810000000000000.00000", "8100000000000.00000", "810000000", "810000000.00000", "81000.00000", "810.00000"}},
    // To square meters the square foot multiplies by 0.00064516 and then by 144:
    // the text is 85971291.8609434, by one factor ...433.
    {"square_feet_to_square_meters", kSquareFeet, "925387284", kPattern,
     {"133255768896.00000", "925387284", "102820809.33333", "3399015.21610", "33.19370", "21243.96887",
      "85971291860943.40000", "859712918609.43400", "85971291.86094", "85971291.86094", "8597.12919", "85.97129"}},
    // The square yard multiplies by 0.00064516, 144 and 9 in turn: the text is
    // 5664.92055762009, by 1296 or one factor 5664.9205576201.
    {"square_yards_to_square_meters", kSquareYards, "6775.1886", kPattern,
     {"8780644.42560", "60976.69740", "6775.1886", "223.97187", "0.00219", "1.39983",
      "5664920557.62009", "56649205.57620", "5664.92056", "5664.92056", "0.56649", "0.00566"}},
    // The square millimeter multiplies by 10^6; dividing by 10^-6 gives
    // 100000000000000008388608.
    {"square_millimeters_times_power", kSquareMeters, "1E17", kPattern,
     {"155000310000620000000.00000", "1076391041670970000.00000", "119599004630108000.00000", "3953663068833270.00000", "38610215854.24460", "24710538146716.50000",
      "100000000000000000000000.00000", "1000000000000000000000.00000", "1E+17", "100000000000000000.00000", "10000000000000.00000", "100000000000.00000"}},
    // A square meter value beyond the range of a double feeds no box.
    {"square_kilometers_beyond_range", kSquareKilometers, "1E303", kPattern,
     {kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow,
      kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, "1E+303"}},
    // Only the square millimeter box goes beyond the range.
    {"square_meters_millimeters_beyond_range", kSquareMeters, "1E303", kScientific,
     {"1.55000E306", "1.07639E304", "1.19599E303", "3.95366E301", "3.86102E296", "2.47105E299",
      kOverflow, "1.00000E307", "1E+303", "1.00000E303", "1.00000E299", "1.00000E297"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Area, EnterOnArray, testing::ValuesIn(On(Area().arrays[0], kCases)),
                         CaseName);

}  // namespace
}  // namespace units
