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
    // order (t / 3600 / 24 / 10^9) would round differently.
    {"SecondsGoInStepByStep", 0, "47", kPattern,
     {"47", "0.78333", "0.01306", "0.00054", "0.00008", "0.00002", "47000.00000",
      "47000000000.00000", "47000000000000000.00000", "0.00000", "0.00000",
      "0.00000"}},
    {"MillisecondsGoInStepByStep", 6, "74", kPattern,
     {"0.07400", "0.00123", "0.00002", "0.00000", "0.00000", "0.00000", "74",
      "74000000.00000", "74000000000000.00000", "0.00000", "0.00000", "0.00000"}},
    {"NanosecondsGoInByTheirPowerOfTenFirst", 7, "3126", kPattern,
     {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00000", "0.00313",
      "3126", "3125999999.99999", "0.00000", "0.00000", "0.00000"}},
    // Large enough to show every digit: the small units come back
    // multiplying by 24, then 3600, then the power of ten, and centuries
    // and millennia divide by day counts of their own.
    {"FromBaseGroupingShowsInLargeValues", kDays, "35E20", kPattern,
     {"302400000000000000000000000.00000", "5040000000000000000000000.00000",
      "84000000000000000000000.00000", "3.5E+21", "500000000000000000000.00000",
      "115068493149424000000.00000", "302400000000000000000000000000.00000",
      "302400000000000000000000000000000000.00000",
      "302400000000000000000000000000000000000000.00000",
      "9582310750148070000.00000", "95823107501480700.00000",
      "9582310750148070.00000"}},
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
