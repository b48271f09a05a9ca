// FormatNumber: a number written by a display pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <regex>
#include <string>

#include "numtext/numtext.h"
#include "tests/numtext/number_text_support.h"

namespace {

using numtext::FormatNumber;
using numtext::NumberToText;
using numtext::ParseNumber;
using numtext_test::FamilyPattern;
using numtext_test::kInf;
using numtext_test::ValueOfText;

struct FormatCase {
  const char* name;
  double x;
  const char* pattern;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatNumberTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, WritesByThePattern) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.x, c.pattern), c.expected);
}

std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatNumberTable,
    ::testing::Values(
        FormatCase{"TrailingZerosShown", 2.0, "0.00000", "2.00000"},
        FormatCase{"HashKeepsFirstPlace", 2.0, "0.0####", "2.0"},
        FormatCase{"HashDropsTrailingZeros", 2.5, "0.0####", "2.5"},
        FormatCase{"HashRounds", 2.123456, "0.0####", "2.12346"},
        FormatCase{"NoPlacesRounds", 1234.56, "0", "1235"},
        FormatCase{"Negative", -40.0, "0.00000", "-40.00000"},
        FormatCase{"FractionPadded", 0.25, "0.00000", "0.25000"},
        FormatCase{"ZeroBeforeThePoint", 0.5, "0.0", "0.5"},
        FormatCase{"TenPlaces", 1.0, "0.0000000000", "1.0000000000"},
        FormatCase{"TenHashPlaces", 1.0 / 3, "0.0#########", "0.3333333333"},
        FormatCase{"TenHashPlacesShort", 0.1, "0.0#########", "0.1"},
        FormatCase{"Zero", 0.0, "0.00000", "0.00000"},
        FormatCase{"NegativeZero", -0.0, "0.0####", "0.0"},
        // Rounding is made on the double's exact value; an exact half goes
        // to the even digit.
        FormatCase{"ExactHalfDownToEven", 2.5, "0", "2"},
        FormatCase{"ExactHalfUpToEven", 3.5, "0", "4"},
        FormatCase{"ExactHalfInDecimals", 0.125, "0.00", "0.12"},
        FormatCase{"NotQuiteHalfInBinary", 2.675, "0.00", "2.67"},
        FormatCase{"RoundsUpIntoTheIntegerPart", 9.999996, "0.00000", "10.00000"},
        // A negative value that rounds to zero shows no sign.
        FormatCase{"NegativeRoundsToZero", -0.000001, "0.00000", "0.00000"},
        FormatCase{"NegativeRoundsToZeroWithoutPlaces", -0.4, "0", "0"},
        FormatCase{"NegativeRoundsToZeroByHash", -0.00001, "0.0###", "0.0"},
        FormatCase{"NegativeSmallButShown", -0.00001, "0.0####", "-0.00001"},
        FormatCase{"NegativeRoundsToOne", -0.6, "0", "-1"},
        FormatCase{"PositiveInfinity", kInf, "0.00000", "Overflow"},
        FormatCase{"NegativeInfinity", -kInf, "0", "Overflow"},
        FormatCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "0.0####", "Overflow"},
        FormatCase{"LargeInteger", 1e20, "0.0", "100000000000000000000.0"},
        // Past the fifteenth significant digit only zeros: the value rounded
        // to 15 significant digits, then written in full.
        FormatCase{"OneSecondInFemtoseconds", 1.0 / 1e-15, "0.00000", "1000000000000000.00000"},
        FormatCase{"OneInchInFermi", 0.0254 / 1e-15, "0.00000", "25400000000000.00000"},
        FormatCase{"SixteenIntegerDigitsRounded", 1234567890123456.0, "0", "1234567890123460"},
        FormatCase{"FifteenDigitsThenRoundedUp", 123456789012345.67, "0.00", "123456789012346.00"},
        FormatCase{"FifteenthDigitCarries", 999999999999999.9, "0.0", "1000000000000000.0"},
        FormatCase{"ThirdInDecimals", 100.0 / 3, "0.000000000000000", "33.333333333333300"},
        FormatCase{"NegativeRounded", -1e15 - 2.5, "0.0####", "-1000000000000000.0"},
        FormatCase{"HugeRounded", 1.2345678901234567e25, "0", "12345678901234600000000000"},
        // Fifteen significant digits or fewer: as to_chars rounds them.
        FormatCase{"FifteenDigitsKept", 123456789.012345, "0.000000", "123456789.012345"},
        FormatCase{"FifteenDigitsOfPlaces", 0.123456789012345, "0.000000000000000",
                   "0.123456789012345"},
        FormatCase{"SmallValueManyPlaces", 1.0 / 3e5, "0.000000000000000", "0.000003333333333"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatNumberTable,
    ::testing::Values(FormatCase{"Plain", 1234.5, "0.00000E-", "1.23450E3"},
                      FormatCase{"NegativeExponent", 0.00012345, "0.00000E-", "1.23450E-4"},
                      FormatCase{"NegativeValue", -1234.5, "0.00000E-", "-1.23450E3"},
                      FormatCase{"Zero", 0.0, "0.00000E-", "0.00000E0"},
                      FormatCase{"ZeroWithoutPlaces", 0.0, "0E-", "0E0"},
                      FormatCase{"NegativeZero", -0.0, "0.0####E-", "0.0E0"},
                      FormatCase{"NoPlaces", 1234.5, "0E-", "1E3"},
                      FormatCase{"HashKeepsFirstPlace", 1000.0, "0.0####E-", "1.0E3"},
                      FormatCase{"HashDropsTrailingZeros", 1234.5, "0.0####E-", "1.2345E3"},
                      FormatCase{"RoundingReachesTen", 9999.99, "0.0E-", "1.0E4"},
                      FormatCase{"NegativeRoundingReachesTen", -9.96, "0.0E-", "-1.0E1"},
                      FormatCase{"RoundingReachesTenBelowOne", 0.0999999, "0.00E-", "1.00E-1"},
                      FormatCase{"UnitExponent", 5.0, "0.0E-", "5.0E0"},
                      FormatCase{"LargeExponent", 1e100, "0E-", "1E100"},
                      FormatCase{"LargestDouble", DBL_MAX, "0.0000000000E-", "1.7976931349E308"},
                      FormatCase{"SmallExponent", -1e-300, "0.00E-", "-1.00E-300"},
                      FormatCase{"Subnormal", 4.9406564584124654e-324, "0.0#E-", "4.94E-324"},
                      FormatCase{"Infinity", kInf, "0.00000E-", "Overflow"},
                      FormatCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "0E-",
                                 "Overflow"}),
    CaseName);

// Patterns beyond the settings' family that the pattern grammar still reads:
// a "0", then "." with "0"s followed by "#"s (at most 15), then "E-".
INSTANTIATE_TEST_SUITE_P(
    WiderGrammar, FormatNumberTable,
    ::testing::Values(
        FormatCase{"FifteenPlaces", 0.1, "0.000000000000000", "0.100000000000000"},
        // Past the fifteenth significant digit only zeros, at every number of places beyond ten.
        FormatCase{"ElevenPlaces", 1e5 / 3, "0.00000000000", "33333.33333333330"},
        FormatCase{"TwelvePlaces", 1e4 / 3, "0.000000000000", "3333.333333333330"},
        FormatCase{"ThirteenPlaces", 1e3 / 3, "0.0000000000000", "333.3333333333330"},
        FormatCase{"FourteenPlaces", 1e2 / 3, "0.00000000000000", "33.33333333333330"},
        FormatCase{"FifteenPlacesOfThirds", 1e1 / 3, "0.000000000000000", "3.333333333333330"},
        FormatCase{"TwoKeptThenHashes", 2.5, "0.00##", "2.50"},
        FormatCase{"OnlyHashesDropThePoint", 2.0, "0.##", "2"},
        FormatCase{"OnlyHashesKeepNonzeroDecimals", 2.25, "0.##", "2.25"},
        FormatCase{"OnlyHashesScientific", 1000.0, "0.###E-", "1E3"},
        // Anything else writes the general form.
        FormatCase{"SixteenPlacesIsGeneral", 0.1, "0.0000000000000000", "0.1"},
        FormatCase{"HashBeforePointIsGeneral", 2.5, "#.##", "2.5"},
        FormatCase{"ZeroAfterHashIsGeneral", 2.5, "0.0#0", "2.5"},
        FormatCase{"BarePointIsGeneral", 2.5, "0.", "2.5"},
        FormatCase{"EmptyIsGeneral", 1.5e20, "", "1.5E+20"},
        FormatCase{"FormatDirectivesAreText", 12.0, "%s%n%x", "12"},
        FormatCase{"ExponentMarkAloneIsGeneral", 12.0, "E-", "12"},
        FormatCase{"TwoExponentMarksIsGeneral", 12.0, "0E-E-", "12"},
        FormatCase{"LowerCaseExponentMarkIsGeneral", 12.0, "0.0e-", "12"},
        FormatCase{"PlusExponentMarkIsGeneral", 12.0, "0.0E+", "12"},
        FormatCase{"TwoIntegerZerosIsGeneral", 12.0, "00.0", "12"},
        FormatCase{"GeneralOfInfinity", kInf, "abc", "Overflow"}),
    CaseName);

// In fixed form the integer part is written in full: 15 significant digits,
// then zeros. The largest doubles round up past the range of a double, as in
// the general form.
TEST(FormatNumber, HugeValuesInFixedForm) {
  const std::string text(FormatNumber(1e300, "0"));
  EXPECT_EQ(text, "1" + std::string(300, '0'));
  EXPECT_EQ(ParseNumber(text), 1e300);
  const std::string largest(FormatNumber(-DBL_MAX, "0.0000000000"));
  EXPECT_EQ(largest, "-179769313486232" + std::string(294, '0') + "." + std::string(10, '0'));
  EXPECT_EQ(ParseNumber(largest), -kInf);
}

// Checks one text of a family pattern; returns an empty string when it is
// sound, else what is wrong. The text must be a complete number text of the
// pattern's shape that ParseNumber reads as the value it denotes, and that
// value must be x rounded as the pattern asks.
std::string CheckFamilyText(double x, const FamilyPattern& p, const std::string& text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t int_begin = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  const std::size_t int_digits = i - int_begin;
  if (int_digits == 0) return "no integer digits";
  if (int_digits > 1 && text[int_begin] == '0') return "leading zero";
  if (p.scientific && int_digits != 1) return "mantissa has more than one integer digit";
  std::size_t decimals = 0;
  bool shows_nonzero = text.find_first_of("123456789", int_begin) < i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t frac_begin = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    decimals = i - frac_begin;
    if (decimals == 0) return "bare point";
    if (decimals > static_cast<std::size_t>(p.kept) && text[i - 1] == '0')
      return "trailing zero beyond the kept places";
    shows_nonzero = shows_nonzero || text.find_first_of("123456789", frac_begin) < i;
  }
  if (decimals < static_cast<std::size_t>(p.kept)) return "too few decimals";
  if (decimals > static_cast<std::size_t>(p.places)) return "too many decimals";
  int exponent = 0;
  if (p.scientific) {
    if (i == text.size() || text[i] != 'E') return "no exponent";
    ++i;
    const bool negative_exponent = i < text.size() && text[i] == '-';
    if (negative_exponent) ++i;
    const std::size_t exp_begin = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == exp_begin) return "no exponent digits";
    if (i - exp_begin > 1 && text[exp_begin] == '0') return "exponent leading zero";
    exponent = std::stoi(text.substr(exp_begin, i - exp_begin));
    if (negative_exponent) exponent = -exponent;
    if (negative_exponent && exponent == 0) return "minus zero exponent";
    if (x != 0.0 && text[int_begin] == '0') return "mantissa below 1";
  }
  if (i != text.size()) return "text continues after the number";
  if (negative != (x < 0.0 && shows_nonzero)) return "wrong sign";

  const double shown = ValueOfText(text);
  if (ParseNumber(text) != shown) return "ParseNumber does not read the number shown";

  // In fixed form, past the fifteenth significant digit only zeros: x is
  // rounded to the last place or to that digit, whichever comes first.
  int rounded_at = -p.places;  // the power of ten of the last digit rounded to
  if (!p.scientific) {
    const std::size_t lead = text.find_first_of("123456789", int_begin);
    if (lead != std::string::npos) {
      const std::size_t point = std::min(text.find('.'), text.size());
      const int lead_power =
          lead < point ? static_cast<int>(point - lead) - 1 : -static_cast<int>(lead - point);
      std::string digits = text.substr(lead);
      digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
      if (digits.size() > 15 && digits.find_first_not_of('0', 15) != std::string::npos)
        return "a nonzero digit past the fifteenth significant one";
      rounded_at = std::max(rounded_at, lead_power - 14);
    }
  }

  // The rounding: at most half a unit of the last digit rounded to away from
  // x. The shown value is itself a double, so allow for its own rounding too.
  const long double mantissa = p.scientific ? ValueOfText(text.substr(0, text.find('E'))) : shown;
  const long double scaled = p.scientific ? x / std::pow(10.0L, exponent) : x;
  const long double half_unit = 0.5L * std::pow(10.0L, rounded_at);
  if (std::fabs(mantissa - scaled) > half_unit * (1 + 1e-9L) + std::fabs(scaled) * 4e-16L)
    return "not rounded to the pattern's places";
  return {};
}

// Every text of every family pattern is a complete number text of the
// pattern's shape, reads back as the number shown and is x correctly rounded.
TEST(FormatNumber, FamilyTextsAreSoundNumberTexts) {
  const auto patterns = numtext_test::FamilyPatterns();
  ASSERT_EQ(patterns.size(), 44u);
  numtext_test::RandomDoubles random(7);
  int failures = 0;
  for (int i = 0; i < 6000 && failures < 10; ++i) {
    // Bit patterns of every magnitude, and values where the fixed form's
    // decimals matter.
    const double x = (i % 2 == 0) ? random.Next() : random.InDecades(-12, 15);
    for (const FamilyPattern& p : patterns) {
      if (!p.scientific && std::fabs(x) >= 1e16 && i % 50 != 0) continue;  // long and slow
      const std::string text(FormatNumber(x, p.text));
      const std::string problem = CheckFamilyText(x, p, text);
      if (!problem.empty()) {
        ++failures;
        ADD_FAILURE() << problem << ": x=" << std::hexfloat << x << " pattern=" << p.text
                      << " text=" << text;
      }
    }
  }
}

// Whatever a settings file holds as the pattern: no crash, a bounded text,
// and the general form for anything outside the grammar.
TEST(FormatNumber, HostilePatternsGiveBoundedTexts) {
  const std::string hostile[] = {"",
                                 "abc",
                                 "%s%n",
                                 "%n%n%n%n%n%n%n%n",
                                 "{}",
                                 std::string(10000, '0'),
                                 std::string(10000, '#'),
                                 "0." + std::string(10000, '0'),
                                 "0." + std::string(10000, '#') + "E-",
                                 "0.00000000000000000000",
                                 "#.##",
                                 "0.0#0",
                                 "E-",
                                 "0E-E-",
                                 "0.E-",
                                 "0.00000E",
                                 "0.00000E-5",
                                 std::string("0.0\0\0", 5),
                                 "\xff\xfe",
                                 "-0.00",
                                 " 0.00",
                                 "0.00 "};
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1234.5,
                           1e300,
                           -DBL_MAX,
                           4.9406564584124654e-324,
                           DBL_MIN,
                           1e-300,
                           kInf,
                           -kInf,
                           std::numeric_limits<double>::quiet_NaN()};
  for (const std::string& pattern : hostile) {
    EXPECT_FALSE(numtext::ReadPattern(pattern).valid());
    for (double x : values) {
      const std::string text(FormatNumber(x, pattern));
      EXPECT_EQ(text, NumberToText(x)) << "pattern of " << pattern.size() << " characters";
      EXPECT_LE(text.size(), 400u);
    }
  }
  // A pattern never read is no pattern: the general form.
  for (double x : values) EXPECT_EQ(FormatNumber(x, numtext::DisplayPattern{}), NumberToText(x));
}

// The longest texts: the largest magnitude at the most places.
TEST(FormatNumber, LongestTextsAreBounded) {
  const std::string most_places = "0." + std::string(numtext::kMaxFormatPlaces, '0');
  for (double x : {DBL_MAX, -DBL_MAX, -4.9406564584124654e-324}) {
    EXPECT_LE(FormatNumber(x, most_places).size(), 1u + 309u + 1u + numtext::kMaxFormatPlaces);
    EXPECT_LE(FormatNumber(x, most_places + "E-").size(), 1u + 2u + numtext::kMaxFormatPlaces + 5u);
  }
}

// The pattern reader against the grammar written as a regular expression:
// every text of up to six characters over the pattern's own characters and a
// stranger, and every text of the family's shape at the edge of the most
// places, each with one character changed.
TEST(ReadPattern, AgreesWithTheGrammar) {
  const std::regex grammar("0(\\.(0*)(#*))?(E-)?");
  const auto check = [&](const std::string& text) {
    std::smatch m;
    bool valid = std::regex_match(text, m, grammar);
    const int places = m.size() > 3 ? static_cast<int>(m[2].length() + m[3].length()) : 0;
    if (valid && m[1].matched && (places < 1 || places > numtext::kMaxFormatPlaces)) valid = false;
    // Read from an allocation of exactly its length, so that a sanitizer
    // build catches a read outside the pattern.
    const auto exact = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), exact.get());
    const numtext::DisplayPattern read = numtext::ReadPattern({exact.get(), text.size()});
    ASSERT_EQ(read.valid(), valid) << '"' << text << '"';
    if (!valid) return;
    EXPECT_EQ(read.places(), places) << text;
    EXPECT_EQ(read.kept(), static_cast<int>(m[2].length())) << text;
    EXPECT_EQ(read.scientific(), m[4].matched) << text;
  };

  const std::string alphabet = "0#.E-1";
  std::string text;
  const auto all_of_length = [&](auto&& self, std::size_t length) -> void {
    if (text.size() == length) return check(text);
    for (char c : alphabet) {
      text.push_back(c);
      self(self, length);
      text.pop_back();
    }
  };
  for (std::size_t length = 0; length <= 6; ++length) all_of_length(all_of_length, length);

  for (int places = 13; places <= 17; ++places) {
    for (int zeros = 0; zeros <= places; ++zeros) {
      for (const char* suffix : {"", "E-"}) {
        const std::string pattern = "0." + std::string(static_cast<std::size_t>(zeros), '0') +
                                    std::string(static_cast<std::size_t>(places - zeros), '#') +
                                    suffix;
        check(pattern);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
          for (char c : alphabet) {
            std::string changed = pattern;
            changed[i] = c;
            check(changed);
          }
        }
      }
    }
  }
}

}  // namespace
