// Length (Form2): sixteen units through the inch box c(0).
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

// The boxes c(0) to c(15), by index.
enum Box : int {
  kInches,
  kFeet,
  kYards,
  kRods,
  kMiles,
  kNauticalMiles,
  kLightYears,
  kParsecs,
  kFermi,
  kAngstroms,
  kMicrometers,
  kMillimeters,
  kCentimeters,
  kMeters,
  kKilometers,
  kAu
};

// The boxes of the left column on the first line of each case, those of the
// right column on the second.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: the base box keeps the general form. The fermi and
    // angstrom boxes show the rounded inches per meter, 39.370078740156.
    {"inches_base_box", kInches, "12", kPattern,
     {"12", "1.00000", "0.33333", "0.06061", "0.00019", "0.00016", "0.00000", "0.00000",
      "304800000000011.00000", "3048000000.00011", "304800.00000", "304.80000", "30.48000", "0.30480", "0.00030", "0.00000"}},
    // The base box receives the general text 12, then the pattern.
    {"feet", kFeet, "1", kPattern,
     {"12.00000", "1", "0.33333", "0.06061", "0.00019", "0.00016", "0.00000", "0.00000",
      "304800000000011.00000", "3048000000.00011", "304800.00000", "304.80000", "30.48000", "0.30480", "0.00030", "0.00000"}},
    {"meters", kMeters, "1", kPattern,
     {"39.37008", "3.28084", "1.09361", "0.19884", "0.00062", "0.00054", "0.00000", "0.00000",
      "1000000000000000.00000", "10000000000.00000", "1000000.00000", "1000.00000", "100.00000", "1", "0.00100", "0.00000"}},
    {"miles", kMiles, "1", kPattern,
     {"63360.00000", "5280.00000", "1760.00000", "320.00000", "1", "0.86839", "0.00000", "0.00000",
      "1609344000000060000.00000", "16093440000000.60000", "1609344000.00006", "1609344.00000", "160934.40000", "1609.34400", "1.60934", "0.00000"}},
    // The nautical mile is 6080.2 feet.
    {"nautical_miles", kNauticalMiles, "1", kPattern,
     {"72962.40000", "6080.20000", "2026.73333", "368.49697", "1.15155", "1", "0.00000", "0.00000",
      "1853244960000070000.00000", "18532449600000.70000", "1853244960.00007", "1853244.96000", "185324.49600", "1853.24496", "1.85324", "0.00000"}},
    // The inch value goes through its exponent text 3.72462598425E+17.
    {"light_years", kLightYears, "1", kPattern,
     {"372462598425000000.00000", "31038549868750000.00000", "10346183289583300.00000", "1881124234469700.00000", "5878513232717.80000", "5104856726546.82000", "1", "0.30660",
      "9460549999995350000000000000000.00000", "94605499999953500000000000.00000", "9460549999995360000000.00000", "9460549999995360000.00000", "946054999999536000.00000", "9460549999995350.00000", "9460549999995.36000", "63238.97059"}},
    // The inch value 3.9370078740156E-14 is below every pattern digit.
    {"fermi", kFermi, "1", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "1", "0.00001", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    // The same in scientific notation shows every small box.
    {"fermi_scientific", kFermi, "1", kScientific,
     {"3.93701E-14", "3.28084E-15", "1.09361E-15", "1.98839E-16", "6.21371E-19", "5.39594E-19", "1.05702E-31", "3.24078E-32",
      "1", "1.00000E-5", "1.00000E-9", "1.00000E-12", "1.00000E-13", "1.00000E-15", "1.00000E-18", "6.68449E-27"}},
    // The typed box is rewritten in general form.
    {"feet_general_form", kFeet, "1.50", kPattern,
     {"18.00000", "1.5", "0.50000", "0.09091", "0.00028", "0.00025", "0.00000", "0.00000",
      "457200000000017.00000", "4572000000.00017", "457200.00000", "457.20000", "45.72000", "0.45720", "0.00046", "0.00000"}},
    {"meters_exponent_form", kMeters, "2e3", kPattern,
     {"78740.15748", "6561.67979", "2187.22660", "397.67756", "1.24274", "1.07919", "0.00000", "0.00000",
      "2000000000000000000.00000", "20000000000000.00000", "2000000000.00000", "2000000.00000", "200000.00000", "2000", "2.00000", "0.00000"}},
    {"rods_trailing_letters", kRods, "12abc", kPattern,
     {"2376.00000", "198.00000", "66.00000", "12", "0.03750", "0.03256", "0.00000", "0.00000",
      "60350400000002300.00000", "603504000000.02300", "60350400.00000", "60350.40000", "6035.04000", "60.35040", "0.06035", "0.00000"}},
    // A text without a leading number converts 0.
    {"yards_without_number", kYards, "abc", kPattern,
     {"0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    {"inches_empty", kInches, "", kPattern,
     {"0", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    // The rod box divides once by 16.5 * 12; dividing by 16.5 and then by 12 ends
    // in .50000.
    {"rods_divide_by_product", kInches, "1E16", kPattern,
     {"1E+16", "833333333333333.00000", "277777777777778.00000", "50505050505050.50000", "157828282828.28300", "137056895058.27700", "0.02685", "0.00823",
      "254000000000010000000000000000.00000", "2540000000000100000000000.00000", "254000000000010000000.00000", "254000000000010000.00000", "25400000000001000.00000", "254000000000010.00000", "254000000000.01000", "1697.86096"}},
    // The angstrom box divides once by 3.9370078740156 * 10^-9.
    {"angstroms_divide_by_product", kInches, "33", kPattern,
     {"33", "2.75000", "0.91667", "0.16667", "0.00052", "0.00045", "0.00000", "0.00000",
      "838200000000031.00000", "8382000000.00031", "838200.00000", "838.20000", "83.82000", "0.83820", "0.00084", "0.00000"}},
    // The parsec and AU boxes divide once by their products: 329263131149164.06250
    // parsecs, 329263131149164.12500 dividing factor by factor.
    {"parsecs_and_au_divide_by_product", kInches, "4E32", kPattern,
     {"4E+32", "33333333333333300000000000000000.00000", "11111111111111100000000000000000.00000", "2020202020202020000000000000000.00000", "6313131313131310000000000000.00000", "5482275802331060000000000000.00000", "1073933333686240.00000", "329263131149164.00000",
      "10160000000000400000000000000000000000000000000.00000", "101600000000004000000000000000000000000000.00000", "10160000000000400000000000000000000000.00000", "10160000000000400000000000000000000.00000", "1016000000000040000000000000000000.00000", "10160000000000400000000000000000.00000", "10160000000000400000000000000.00000", "67914438502676300000.00000"}},
    // To inches the parsec multiplies by 1.21483385827 and then by 10^18: the inch
    // text is 1.00041568228534E+20, by the product it would be ...535E+20.
    {"parsecs_factor_by_factor", kParsecs, "82.35", kPattern,
     {"100041568228534000000.00000", "8336797352377830000.00000", "2778932450792610000.00000", "505260445598657000.00000", "1578938892495800.00000", "1371138671816360.00000", "268.59494", "82.35",
      "2541055833004860000000000000000000.00000", "25410558330048600000000000000.00000", "2541055833004860000000000.00000", "2541055833004860000000.00000", "254105583300486000000.00000", "2541055833004860000.00000", "2541055833004860.00000", "16985667.33292"}},
    // The light year multiplies by the product 3.72462598425 * 10^17 at once: the
    // inch text is 1.00006207677113E+21, factor by factor it would be ...112E+21.
    {"light_years_product_first", kLightYears, "2685", kPattern,
     {"1000062076771130000000.00000", "83338506397594200000.00000", "27779502132531400000.00000", "5050818569551160000.00000", "15783808029847400.00000", "13706540310778300.00000", "2685", "823.20893",
      "25401576749987700000000000000000000.00000", "254015767499877000000000000000.00000", "25401576749987700000000000.00000", "25401576749987700000000.00000", "2540157674998770000000.00000", "25401576749987700000.00000", "25401576749987700.00000", "169796636.02933"}},
    // The astronomical unit multiplies by (1.496 * 10^11) and then by
    // 39.370078740156: the inch text is 2.64450393700778E+15, ...777E+15 by any
    // other grouping.
    {"au_product_then_factor", kAu, "449", kPattern,
     {"2644503937007780.00000", "220375328083982.00000", "73458442694660.60000", "13356080489938.30000", "41737751531.05710", "36244749857.56750", "0.00710", "0.00218",
      "67170400000000100000000000000.00000", "671704000000001000000000.00000", "67170400000000100000.00000", "67170400000000100.00000", "6717040000000010.00000", "67170400000000.10000", "67170400000.00010", "449"}},
    // 26.25 angstroms are 0.002625 micrometers, a tie decided by the inch text:
    // factor by factor it is 1.0334645669291E-07 and rounds up; by the product
    // 1.03346456692909E-07 would round down.
    {"angstroms_factor_by_factor", kAngstroms, "26.25", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "2625000.00000", "26.25", "0.00263", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    // Factor by factor the inch text is 33070.8661417311, by the product
    // 33070.866141731.
    {"fermi_factor_by_factor", kFermi, "84E16", kPattern,
     {"33070.86614", "2755.90551", "918.63517", "167.02458", "0.52195", "0.45326", "0.00000", "0.00000",
      "8.4E+17", "8400000000000.02000", "840000000.00000", "840000.00000", "84000.00000", "840.00000", "0.84000", "0.00000"}},
    // An inch value beyond the range of a double feeds no box.
    {"parsecs_beyond_range", kParsecs, "1E300", kPattern,
     {kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, "1E+300",
      kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow, kOverflow}},
    // Only the fermi box goes beyond the range.
    {"inches_fermi_beyond_range", kInches, "1E300", kScientific,
     {"1E+300", "8.33333E298", "2.77778E298", "5.05051E297", "1.57828E295", "1.37057E295", "2.68483E282", "8.23158E281",
      kOverflow, kOverflow, "2.54000E304", "2.54000E301", "2.54000E300", "2.54000E298", "2.54000E295", "1.69786E287"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Length, EnterOnArray, testing::ValuesIn(On(Length().arrays[0], kCases)),
                         CaseName);

}  // namespace
}  // namespace units
