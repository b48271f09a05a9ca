// Pressure (Form15): the Enter conversion through the atmosphere box c(1),
// and the unit table it runs on.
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

constexpr int kAtm = 1;

// Boxes by index: 0 Torr, 1 Atm, 2 in. Hg, 3 Bars, 4 cmHg, 5 Pascals,
// 6 Kilopascals, 7 Dyne/ square cm, 8 Kilopond/ square cm, 9 Pound/ square
// inch.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: it keeps the general form, since the base
    // box is rewritten by the pattern only when another box was typed
    // into. The torr is 0.00131579 atmospheres, so one atmosphere is not
    // 760 torr, and the centimeter of mercury is a constant of its own.
    {"OneAtmosphereInTheBaseBox", kAtm, "1", kPattern,
     {"759.99970", "1", "29.92133", "1.01325", "76.00021", "101325.00000",
      "101.32500", "1013250.00000", "1.03327", "14.69595"}},
    // Atm first receives the general text 1.0000004.
    {"SevenHundredSixtyTorr", 0, "760", kPattern,
     {"760", "1.00000", "29.92134", "1.01325", "76.00024", "101325.04053",
      "101.32504", "1013250.40530", "1.03327", "14.69596"}},
    {"OneBar", 3, "1", kPattern,
     {"750.06138", "0.98692", "29.53006", "1", "75.00638", "100000.00003",
      "100.00000", "1000000.00029", "1.01976", "14.50377"}},
    // The kilopond per square centimeter is 0.9678 atmospheres: 98062.335
    // pascals, not 98066.5.
    {"OneKilopondPerSquareCentimeter", 8, "1", kPattern,
     {"735.52771", "0.96780", "28.95787", "0.98062", "73.55301", "98062.33500",
      "98.06234", "980623.35000", "1", "14.22274"}},
    {"OnePoundPerSquareInch", 9, "1", kPattern,
     {"51.71491", "0.06805", "2.03603", "0.06895", "5.17151", "6894.75700",
      "6.89476", "68947.56998", "0.07031", "1"}},
    // Atm receives 101.325 * P * 1000 to 15 digits, 0.999999999999987.
    {"StandardKilopascals", 6, "101.325", kPattern,
     {"759.99970", "1.00000", "29.92133", "1.01325", "76.00021", "101325.00000",
      "101.325", "1013250.00000", "1.03327", "14.69595"}},
    // Large enough to show the grouping: kilopascals are divided once by
    // P * 1000 (x / P / 1000 gives 7295400000.00009), and the dyne per
    // square centimeter divides by its own factor D (x / P * 10 gives
    // 72954000000000.95312).
    {"FromBaseGroupingShowsInLargeValues", kAtm, "72E6", kPattern,
     {"54719978112.00880", "72000000", "2154335906.20883", "72953999.97901",
      "5472015277.86666", "7295400000000.09000", "7295400000.00010",
      "72954000000000.90000", "74395536.26782", "1058108357.08529"}},
    // Kilopascals come in as t * P * 1000: by t * (P * 1000) the dyne per
    // square centimeter would be 8156000000.00000.
    {"KilopascalsGoInByPThenTimes1000", 6, "8156E2", kPattern,
     {"6117500.63713", "8049.34616", "240847.15918", "8156.00000", "611752.01643",
      "815600000.00000", "815600", "8155999999.99999", "8317.15867", "118292.78395"}},
    // The dyne per square centimeter comes in by its own factor D: by
    // t * P / 10 the pascals would be 6460999999.99999.
    {"DynesGoInByTheirOwnFactor", 7, "6461E7", kPattern,
     {"48461465.93493", "63765.11226", "1907937.09598", "64609.99998", "4846162.06244",
      "6461000000.00000", "6461000.00000", "64610000000", "65886.66280", "937088.86355"}},
    {"PascalsWithTrailingLetters", 5, "12abc", kPattern,
     {"0.09001", "0.00012", "0.00354", "0.00012", "0.00900", "12", "0.01200",
      "120.00000", "0.00012", "0.00174"}},
    {"TextWithoutANumberConvertsZero", 0, "abc", kPattern,
     {"0", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0.00000"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pressure, EnterOnArray,
                         testing::ValuesIn(On(Pressure().arrays[0], kCases)), CaseName);

}  // namespace
}  // namespace units
