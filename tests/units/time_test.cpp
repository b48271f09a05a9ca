// Time (Form10): the Enter conversion through the day box c(3), and the unit
// table it runs on.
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

constexpr int kDays = 3;

// Boxes by index: 0 Seconds, 1 Minutes, 2 Hours, 3 Days, 4 Weeks, 5 Months,
// 6 Milliseconds, 7 Nanoseconds, 8 Femtoseconds, 9 Years, 10 Centuries,
// 11 Millenia.
// clang-format off
const EnterCase kCases[] = {
    // Typed into the base box: it keeps the general form, since the base
    // box is rewritten by the pattern only when another box was typed
    // into. One day in femtoseconds is already 8.64E+19, written in full.
    {"OneDayInTheBaseBox", kDays, "1", kPattern,
     {"86400.00000", "1440.00000", "24.00000", "1", "0.14286", "0.03288",
      "86400000.00000", "86400000000000.00000", "86400000000000000000.00000",
      "0.00274", "0.00003", "0.00000"}},
    // Days first receives the general text 7, then ends by the pattern.
    {"OneWeek", 4, "1", kPattern,
     {"604800.00000", "10080.00000", "168.00000", "7.00000", "1", "0.23014",
      "604800000.00000", "604800000000000.00000", "604800000000000000000.00000",
      "0.01916", "0.00019", "0.00002"}},
    // The year is 365.256365741 days, neither 365.25 nor 365.2425.
    {"OneYear", 9, "1", kPattern,
     {"31558150.00002", "525969.16667", "8766.15278", "365.25637", "52.17948",
      "12.00843", "31558150000.02240", "31558150000022400.00000",
      "31558150000022400000000.00000", "1", "0.01000", "0.00100"}},
    // A month is 30.416666667 days: twelve of them are 365.000000004 days,
    // short of a year.
    {"TwelveMonthsAreNotAYear", 5, "12", kPattern,
     {"31536000.00035", "525600.00001", "8760.00000", "365.00000", "52.14286", "12",
      "31536000000.34560", "31536000000345600.00000",
      "31536000000345600000000.00000", "0.99930", "0.00999", "0.00100"}},
    // Days holds 1.15740740740741E-05, 1 / 3600 / 24 to 15 digits; every
    // box is computed from that text, so the femtoseconds come out
    // slightly above 10^15.
    {"OneSecondPassesThroughTheDayText", 0, "1", kPattern,
     {"1", "0.01667", "0.00028", "0.00001", "0.00000", "0.00000", "1000.00000",
      "1000000000.00000", "1000000000000000.00000", "0.00000", "0.00000",
      "0.00000"}},
    // The millennium has a day count of its own, exactly 1000 years and
    // 10 centuries of this screen.
    {"OneMillennium", 11, "1", kPattern,
     {"31558150000.02240", "525969166.66704", "8766152.77778", "365256.36574",
      "52179.48082", "12008.42846", "31558150000022.40000",
      "31558150000022400000.00000", "31558150000022400000000000.00000",
      "1000.00000", "10.00000", "1"}},
    // The small units go to days step by step; the 15-digit day text
    // shows where a single division (t / 86400, t / 86400000) or another
    // order (t / 3600 / 24 / 10^9) would round differently. 561 seconds are
    // 0.00649305555555555 days, 560999999999.99900 nanoseconds; by t / 86400
    // they would be 561000000000.00000.
    {"SecondsGoInStepByStep", 0, "561", kPattern,
     {"561", "9.35000", "0.15583", "0.00649", "0.00093", "0.00021", "561000.00000",
      "560999999999.99900", "560999999999999000.00000", "0.00002", "0.00000",
      "0.00000"}},
    // 794000000000000 femtoseconds, ...001 by t / 86400000.
    {"MillisecondsGoInStepByStep", 6, "794", kPattern,
     {"0.79400", "0.01323", "0.00022", "0.00001", "0.00000", "0.00000", "794",
      "794000000.00000", "794000000000000.00000", "0.00000", "0.00000", "0.00000"}},
    {"NanosecondsGoInByTheirPowerOfTenFirst", 7, "3126", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00313",
      "3126", "3125999999.99999", "0.00000", "0.00000", "0.00000"}},
    // 6000000000000010000 nanoseconds; by t / 1440, 6000000000000000000.
    {"MinutesGoInStepByStep", 1, "1E8", kPattern,
     {"6000000000.00000", "100000000", "1666666.66667", "69444.44444", "9920.63492",
      "2283.10502", "6000000000000.00000", "6000000000000010000.00000",
      "6000000000000010000000000.00000", "190.12521", "1.90125", "0.19013"}},
    // 0.00048 nanoseconds; dividing by 3600 and 24 before 10^15, 0.00049.
    {"FemtosecondsGoInByTheirPowerOfTenFirst", 8, "485", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00048", "485", "0.00000", "0.00000", "0.00000"}},
    // The milliseconds come back by x * 24 * 3600 * 10^3, one factor after
    // the other: 757395600000.53700, by x * 24 * (3600 * 10^3) ...53800.
    {"MillisecondsComeBackFactorByFactor", 9, "24", kPattern,
     {"757395600.00054", "12623260.00001", "210387.66667", "8766.15278", "1252.30754",
      "288.20228", "757395600000.53700", "757395600000537000.00000",
      "757395600000538000000000.00000", "24", "0.24000", "0.02400"}},
    // Large enough to show every digit: the small units come back
    // multiplying by 24, then 3600, then the power of ten, and centuries
    // and millennia divide by day counts of their own. From the day text
    // 3.25005114236342E+21, one factor for 24 * 3600 or the power of ten
    // first would end the seconds and the smaller units in ...199 instead of
    // ...200, the minutes in ...332 instead of ...333; through the year,
    // centuries and millennia would come to 88980000000000000 and
    // 8898000000000000.
    {"FromBaseGroupingShowsInLargeValues", 9, "8898E15", kPattern,
     {"280804418700200000000000000.00000", "4680073645003330000000000.00000",
      "78001227416722100000000.00000", "3250051142363420000000.00000",
      "464293020337631000000.00000", "106850996460092000000.00000",
      "280804418700200000000000000000.00000",
      "280804418700200000000000000000000000.00000",
      "280804418700200000000000000000000000000000.00000", "8.898E+18",
      "88980000000000100.00000", "8898000000000010.00000"}},
    // Centuries and millennia come in by day counts of their own: through
    // 100 or 1000 years the seconds would be 8694270325006.21000 and
    // 86627121750061.90000.
    {"CenturiesComeInByTheirOwnDayCount", 10, "2755", kPattern,
     {"8694270325006.13000", "144904505416.76900", "2415075090.27948", "100628128.76165",
      "14375446.96595", "3308322.04144", "8694270325006130.00000",
      "8694270325006130000000.00000", "8694270325006130000000000000.00000",
      "275500.00000", "2755", "275.50000"}},
    {"MillenniaComeInByTheirOwnDayCount", 11, "2745", kPattern,
     {"86627121750061.10000", "1443785362501.02000", "24063089375.01700", "1002628723.95904",
      "143232674.85129", "32963136.12980", "86627121750061100.00000",
      "86627121750061100000000.00000", "86627121750061100000000000000.00000",
      "2745000.00000", "27450.00000", "2745"}},
    {"NanosecondsWithTrailingLetters", 7, "12abc", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00001",
      "12", "12000000.00000", "0.00000", "0.00000", "0.00000"}},
    {"TypedBoxRewrittenInGeneralForm", 2, "1.50", kPattern,
     {"5400.00000", "90.00000", "1.5", "0.06250", "0.00893", "0.00205",
      "5400000.00000", "5400000000000.00000", "5400000000000000000.00000",
      "0.00017", "0.00000", "0.00000"}},
    {"ExponentTypedIntoTheBaseBox", kDays, "2e3", kPattern,
     {"172800000.00000", "2880000.00000", "48000.00000", "2000", "285.71429",
      "65.75342", "172800000000.00000", "172800000000000000.00000",
      "172800000000000000000000.00000", "5.47561", "0.05476", "0.00548"}},
    {"TextWithoutANumberConvertsZero", 2, "abc", kPattern,
     {"0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Time, EnterOnArray, testing::ValuesIn(On(Time().arrays[0], kCases)),
                         CaseName);

}  // namespace
}  // namespace units
