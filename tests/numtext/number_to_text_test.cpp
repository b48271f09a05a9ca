// NumberToText: the general form of at most 15 significant digits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "numtext/numtext.h"
#include "tests/numtext/number_text_support.h"

namespace {

using numtext::NumberToText;
using numtext::ParseNumber;
using numtext_test::kInf;
using numtext_test::RoundTo15Digits;

// Checks the text NumberToText writes for a double against fixed examples and against an
// independent reference. The table compares whole texts for chosen values, special values
// included. The random test reads each text back through ParseNumber, compares the result with
// RoundTo15Digits, and passes the text to HasGeneralForm to check its shape. The last test walks
// the doubles around chosen edges and checks the read-back alone. Since these two tests go through
// ParseNumber, a mismatch there can come from either function.
struct TextCase {
  const char* name;
  double x;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output
// instead of dumping the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class NumberToTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTable, WritesTheGeneralForm) {
  EXPECT_EQ(NumberToText(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTable,
    ::testing::Values(
        TextCase{"KeepsFifteenDigits", 123456789.123456789, "123456789.123457"},
        TextCase{"Negative", -3.25, "-3.25"}, TextCase{"SumOfTenthsIsShown", 0.1 + 0.2, "0.3"},
        TextCase{"OneThird", 1.0 / 3, "0.333333333333333"},
        TextCase{"TwoThirdsRoundsUp", 2.0 / 3, "0.666666666666667"},
        TextCase{"Integer", 12.0, "12"}, TextCase{"Ten", 10.0, "10"}, TextCase{"Half", 0.5, "0.5"},
        TextCase{"WidenedSinglePrecision", static_cast<double>(100.000005f), "100.000007629395"},
        TextCase{"LongFractionRounded", 100.00000476837158, "100.000004768372"},
        TextCase{"LargeWithExponent", 3.72462598425e17, "3.72462598425E+17"},
        TextCase{"SmallWithExponent", 3.9370078740156e-14, "3.9370078740156E-14"},
        TextCase{"ExponentHasTwoDigits", 1e-5, "1E-05"},
        TextCase{"ExponentFormMantissa", 1.5e20, "1.5E+20"},
        TextCase{"ThreeDigitExponent", 1e100, "1E+100"},
        TextCase{"NegativeExponentForm", -1e-300, "-1E-300"},
        TextCase{"LargestDouble", DBL_MAX, "1.79769313486232E+308"},
        TextCase{"SmallestSubnormal", 4.9406564584124654e-324, "4.94065645841247E-324"},
        TextCase{"Zero", 0.0, "0"}, TextCase{"NegativeZero", -0.0, "0"},
        TextCase{"PositiveInfinity", kInf, "Overflow"},
        TextCase{"NegativeInfinity", -kInf, "Overflow"},
        TextCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "Overflow"},
        // Positional from 1E-4 up to below 1E+15, decided on the rounded value.
        TextCase{"SmallestPositional", 0.0001, "0.0001"},
        TextCase{"RoundsUpToSmallestPositional", 0.000099999999999999999, "0.0001"},
        TextCase{"JustBelowPositional", 9.99999999999999e-5, "9.99999999999999E-05"},
        TextCase{"LargestPositional", 999999999999999.0, "999999999999999"},
        TextCase{"RoundsUpOutOfPositional", 999999999999999.9, "1E+15"},
        TextCase{"FirstExponentForm", 1e15, "1E+15"},
        TextCase{"IntegerBeyondFifteenDigitsInExponentForm", 123456789012345678.0,
                 "1.23456789012346E+17"},
        TextCase{"SmallPositional", -0.00012345, "-0.00012345"},
        TextCase{"PositionalPaddedWithZeros", 1.5e14, "150000000000000"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The integers the settings screen writes into its decimal-places box.
TEST(NumberToText, SmallIntegersArePlain) {
  // Ten matters here: dropping trailing zeros must stop at the decimal point, or "10" would become
  // "1".
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(NumberToText(i), std::to_string(i));
}

// The largest doubles round to 1.79769313486232E+308, which lies beyond the
// range of a double: that text reads back as infinity, as every number
// beyond the range does.
TEST(NumberToText, TheLargestDoublesReadBackAsInfinity) {
  EXPECT_EQ(ParseNumber(NumberToText(DBL_MAX)), kInf);
  EXPECT_EQ(ParseNumber(NumberToText(-DBL_MAX)), -kInf);
  // The contrast: this value has 15 digits and lies within the range, so it must come back
  // exactly, not as infinity.
  EXPECT_EQ(ParseNumber(NumberToText(1.79769313486231e308)), 1.79769313486231e308);
}

// Whether text has the general form: positional -?(0|[1-9][0-9]*)(.[0-9]*[1-9])?
// or exponent -?[1-9](.[0-9]*[1-9])?E[+-][0-9]{2,3}.
bool HasGeneralForm(std::string_view text, bool positional) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t int_begin = i;
  while (i < text.size() && digit(text[i])) ++i;
  const std::size_t int_digits = i - int_begin;
  if (int_digits == 0) return false;
  // A positional text may start with a zero only if that is its whole integer part, so "0.5"
  // passes and "012" fails. An exponent text needs exactly one nonzero digit there, so "12E+05"
  // and "0.5E+05" both fail.
  if (positional ? (int_digits > 1 && text[int_begin] == '0')
                 : (int_digits != 1 || text[int_begin] == '0')) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    const std::size_t frac_begin = ++i;
    while (i < text.size() && digit(text[i])) ++i;
    // Rejects a bare point as in "12." and a fraction that ends in zero as in "1.50".
    if (i == frac_begin || text[i - 1] == '0') return false;
  }
  if (!positional) {
    // The length test comes first so that both characters read after it lie inside the view.
    if (i + 1 >= text.size() || text[i] != 'E' || (text[i + 1] != '+' && text[i + 1] != '-'))
      return false;
    i += 2;
    const std::size_t exp_begin = i;
    while (i < text.size() && digit(text[i])) ++i;
    if (i - exp_begin < 2 || i - exp_begin > 3) return false;
  }
  // Anything left over, such as an exponent after a positional number, makes the text fail.
  return i == text.size();
}

// Every text reads back as x rounded to 15 significant digits, has the
// general form (positional exactly for 1E-4 <= |rounded| < 1E+15, no trailing
// zeros, at most 15 significant digits) and is at most 22 characters long.
TEST(NumberToText, ReadsBackAsTheValueRoundedTo15Digits) {
  numtext_test::RandomDoubles random(20240521);
  int mismatches = 0;
  // Next takes its three kinds of double in turn, so each gets 70000 rounds. Ten mismatches end
  // the loop to keep a broken build's output short.
  for (int i = 0; i < 210000 && mismatches < 10; ++i) {
    const double x = random.Next();
    const std::string text(NumberToText(x));
    const double rounded = RoundTo15Digits(x);
    // The longest texts look like "-4.94065645841247E-324": sign, digit, point, 14 digits, "E-"
    // and three digits make 22.
    bool ok = ParseNumber(text) == rounded && text.size() <= 22;
    // Zero is below 1E-4 and would otherwise be held to the exponent form. The comparison also
    // takes in -0.0, which must lose its sign.
    if (x == 0.0) {
      ok = ok && text == "0";
    } else {
      const double r = std::fabs(rounded);
      const bool positional = r >= 1e-4 && r < 1e15;
      ok = ok && HasGeneralForm(text, positional);
      std::size_t significant = 0;
      bool leading = true;
      // Counting starts at the first nonzero digit and leaves out the exponent: "0.00012345"
      // counts 5, "1E+15" counts 1. Without an 'E', find returns npos and the whole text is
      // scanned.
      for (char c : text.substr(0, text.find('E'))) {
        if (c >= '1' && c <= '9') leading = false;
        if (!leading && c >= '0' && c <= '9') ++significant;
      }
      ok = ok && significant <= 15;
    }
    if (!ok) {
      ++mismatches;
      ADD_FAILURE() << "x=" << std::hexfloat << x << " text=" << text;
    }
  }
}

// The values next to the form boundaries, where the rounding decides.
TEST(NumberToText, BoundaryNeighboursReadBack) {
  for (double edge : {1e-4, 1e15, 1e-5, 1e14, 1.0, 0.1, 1e308, 1e-307, DBL_MIN}) {
    double up = edge, down = edge;
    for (int i = 0; i < 50; ++i) {
      // Each step starts from the previous one, so 50 consecutive doubles on either side are
      // tried. Just below 1e15 they lie 0.125 apart: 999999999999999.875 rounds up to 1E+15, while
      // 999999999999999.25 stays at 999999999999999.
      up = std::nextafter(up, kInf);
      down = std::nextafter(down, 0.0);
      for (double x : {up, down, -up, -down}) {
        EXPECT_EQ(ParseNumber(NumberToText(x)), RoundTo15Digits(x)) << std::hexfloat << x;
      }
    }
  }
}

}  // namespace
