// ParseNumber: the leading number of a text, or 0.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "numtext/numtext.h"
#include "tests/numtext/number_text_support.h"

namespace {

using numtext::ParseNumber;
using numtext_test::kInf;

// Checks which leading part of a text ParseNumber reads and that the value is the correctly
// rounded double. A table covers syntax, rounding and the ends of the range, and shares its runs
// of zeros with the last test. Separate tests cover what the table's equality cannot show, the
// sign of a zero, as well as megabyte texts from the shared helpers and views that end before
// their buffer does. Values are compared exactly, with no tolerance.
struct ParseCase {
  const char* name;
  // Owns its characters because many cases are joined from pieces at run time, where a view would
  // outlive the temporary string.
  std::string text;
  double expected;
};

// Printing the name alone keeps texts of thousands of characters out of the test output.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseNumberTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  const double value = ParseNumber(c.text);
  // Equality treats 0.0 and -0.0 as the same, so "-1E-999" passes here with 0.0 expected. The
  // message is cut to 60 characters because some texts run past 5000.
  EXPECT_EQ(value, c.expected) << "text \"" << c.text.substr(0, 60) << "\"";
}

// Enough zeros to leave the range without an exponent: a 1 before them is 1E400, and a 1 after
// them behind "0." is 1E-401. Even an exponent of 50 the other way leaves 1E350 and 1E-351, still
// infinity and zero.
const std::string k400Zeros(400, '0');
const std::string k2399Zeros(2399, '0');
const std::string k2400Zeros(2400, '0');

// 9007199254740993 is 2^53 + 1, halfway between two doubles: the tie goes to the even ...992, but
// a single 1 after 5000 zeros must still tip it to ...994, so no digit may be ignored. In the
// cases that nearly cancel, the balance is just outside the range: 1 and 2400 zeros with E-2091 is
// 1E309, with E-2724 it is 1E-324, less than half the smallest subnormal. Judging by the digits or
// the exponent alone would get such cases wrong.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTable,
    ::testing::Values(
        // No leading number.
        ParseCase{"Empty", "", 0.0}, ParseCase{"OneSpace", " ", 0.0},
        ParseCase{"Letters", "abc", 0.0}, ParseCase{"LonePoint", ".", 0.0},
        ParseCase{"LoneMinus", "-", 0.0}, ParseCase{"LonePlus", "+", 0.0},
        ParseCase{"SignThenBlank", "- 5", 0.0}, ParseCase{"TwoSigns", "--5", 0.0},
        ParseCase{"PointThenExponent", ".E5", 0.0},
        ParseCase{"InfinityWordIsNotANumber", "inf", 0.0},
        ParseCase{"NanWordIsNotANumber", "nan", 0.0},
        ParseCase{"HexPrefixReadsItsZero", "0x1A", 0.0},
        // Blanks and signs.
        ParseCase{"BlankBefore", " 12", 12.0}, ParseCase{"BlankAfter", "12 ", 12.0},
        ParseCase{"LineBreakTabAndSpaceBefore", "\n\t 5", 5.0},
        ParseCase{"CarriageReturnBefore", "\r\n7", 7.0},
        ParseCase{"BlankInsideEndsTheNumber", "1 2", 1.0}, ParseCase{"PlusSign", "+3", 3.0},
        ParseCase{"PointFirst", ".5", 0.5}, ParseCase{"MinusPointFirst", "-.5", -0.5},
        ParseCase{"PlusPointFirst", "+.25", 0.25},
        // Where the number ends.
        ParseCase{"TrailingLetters", "12abc", 12.0}, ParseCase{"TrailingPoint", "12.", 12.0},
        ParseCase{"ZeroWithPoint", "0.", 0.0}, ParseCase{"Comma", "1,000", 1.0},
        ParseCase{"SecondPoint", "1.5.3", 1.5},
        ParseCase{"ExponentMarkWithoutDigits", "12E.", 12.0},
        ParseCase{"ExponentSignWithoutDigits", "12E-.", 12.0},
        ParseCase{"ExponentMarkAtEnd", "12E", 12.0}, ParseCase{"ExponentSignAtEnd", "12e+", 12.0},
        ParseCase{"ExponentThenPoint", "12E5.", 1200000.0},
        ParseCase{"NegativeExponentThenPoint", "12E-5.", 0.00012},
        ParseCase{"PointBeforeExponent", "1.E2", 100.0},
        // Exponents.
        ParseCase{"UpperExponent", "2E12", 2000000000000.0},
        ParseCase{"LowerExponent", "2e3", 2000.0}, ParseCase{"PlusExponent", "2E+3", 2000.0},
        ParseCase{"ExponentLeadingZeros", "1E000000000000000000000000003", 1000.0},
        ParseCase{"NegativeGeneralText", "-1.5E+20", -1.5e20},
        // Correct rounding, however long the mantissa.
        ParseCase{"OneTenth", "0.1", 0.1},
        ParseCase{"ExactHalfwayGoesToEven", "9007199254740993." + std::string(5000, '0'),
                  9007199254740992.0},
        ParseCase{"DigitFarBeyondHalfwayRoundsUp",
                  "9007199254740993." + std::string(5000, '0') + "1", 9007199254740994.0},
        ParseCase{"ManyLeadingFractionZerosAndLargeExponent",
                  "0." + std::string(1000, '0') + "1E1001", 1.0},
        ParseCase{"ManyDigitsAndNegativeExponent", "1" + std::string(1000, '0') + "E-1000", 1.0},
        // The ends of the range.
        ParseCase{"LargestDouble", "1.7976931348623157E308", DBL_MAX},
        ParseCase{"JustBeyondLargestIsInfinity", "1.7976931348623159E308", kInf},
        ParseCase{"SmallestSubnormal", "4.9406564584124654E-324", 4.9406564584124654e-324},
        ParseCase{"BelowHalfTheSmallestSubnormalIsZero", "2.4703282292062327E-324", 0.0},
        ParseCase{"HugeExponent", "1E999", kInf}, ParseCase{"HugeNegative", "-1E999", -kInf},
        ParseCase{"TinyExponent", "1E-999", 0.0}, ParseCase{"TinyNegative", "-1E-999", 0.0},
        ParseCase{"HugeByIntegerDigits", "1" + k400Zeros, kInf},
        ParseCase{"HugeByDigitsDespiteNegativeExponent", "1" + k400Zeros + "E-50", kInf},
        ParseCase{"TinyByFractionZeros", "0." + k400Zeros + "1", 0.0},
        ParseCase{"TinyByFractionZerosDespitePositiveExponent", "-0." + k400Zeros + "1E50", 0.0},
        ParseCase{"HugeLeadingZerosDoNotCount", k400Zeros + "1E308", 1e308},
        ParseCase{"ExponentDigitsBeyondAnyInteger", "1E99999999999999999999999999", kInf},
        ParseCase{"NegativeExponentDigitsBeyondAnyInteger", "1E-99999999999999999999999999", 0.0},
        ParseCase{"ZeroWithHugeExponent", "0E99999999999999999999", 0.0},
        ParseCase{"ZerosWithHugeExponent", "000.000E999", 0.0},
        ParseCase{"HugeByTheExponentOfAFraction", "0.5E400", kInf},
        // Digits and an exponent that nearly cancel: their balance decides.
        ParseCase{"HugeByDigitsBeyondTheirNegativeExponent", "1" + k2400Zeros + "E-2091", kInf},
        ParseCase{"TinyByANegativeExponentBeyondTheDigits", "1" + k2400Zeros + "E-2724", 0.0},
        ParseCase{"HugeByAnExponentBeyondTheFractionZeros", "0." + k2399Zeros + "1E2709", kInf},
        ParseCase{"TinyByFractionZerosBeyondTheExponent", "0." + k2399Zeros + "1E2076", 0.0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Needs signbit, since comparing with == cannot tell -0.0 from 0.0.
TEST(ParseNumber, OverflowKeepsTheSignAndUnderflowKeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(ParseNumber("-1E999")));
  EXPECT_FALSE(std::signbit(ParseNumber("1E-999")));
  EXPECT_TRUE(std::signbit(ParseNumber("-1E-999")));
}

// A text of a megabyte: every form reads correctly (linear time is the
// benchmark's business).
TEST(ParseNumber, MegabyteTexts) {
  // A failure prints the name, not the megabyte of text. In "million_zeros_and_an_exponent", a 1
  // with 1048576 zeros and the exponent -1048575 leaves 10, so a miscount by one place would show
  // as 1 or 100.
  for (const numtext_test::MegabyteText& t : numtext_test::MegabyteTexts()) {
    EXPECT_EQ(ParseNumber(t.text), t.value) << t.name;
  }
}

// The text is a view: whatever follows its end is not part of it.
TEST(ParseNumber, StopsAtTheEndOfAViewThatIsNotNullTerminated) {
  const std::string buffer = "12345E67";
  // Reading on past the view would take in "345E67" and give 12345E67 instead of 12.
  EXPECT_EQ(ParseNumber(std::string_view(buffer).substr(0, 2)), 12.0);
  EXPECT_EQ(ParseNumber(std::string_view(buffer).substr(0, 6)), 12345.0);  // "12345E"
  // This view starts and ends inside the digits, so both of its bounds count.
  EXPECT_EQ(ParseNumber(std::string_view(buffer).substr(1, 3)), 234.0);

  // An allocation of exactly the text's length, so a sanitizer build also
  // catches a read beyond it.
  const std::pair<std::string_view, double> cases[] = {
      {"-1.5E", -1.5}, {"1.5E+", 1.5}, {"2e-3", 0.002}, {"7", 7.0},
      {"0.", 0.0},     {".", 0.0},     {"-", 0.0},      {" ", 0.0}};
  // Most of these texts stop where a parser is tempted to look one character ahead: after the
  // exponent mark, its sign, the point or the minus.
  for (const auto& [text, expected] : cases) {
    // Holds no terminating null, and is freed at the end of each round, after the comparison has
    // used the view.
    const auto exact = std::make_unique<char[]>(text.size());
    std::memcpy(exact.get(), text.data(), text.size());
    EXPECT_EQ(ParseNumber(std::string_view(exact.get(), text.size())), expected) << text;
  }

  // A number beyond the range whose view ends before an exponent: the
  // exponent does not count.
  const std::string huge = "1" + k400Zeros + "E-99999999999999999999";
  // The 401 characters are the 1 and its 400 zeros. Counting the exponent behind them would turn
  // infinity into 0.
  EXPECT_EQ(ParseNumber(std::string_view(huge).substr(0, 401)), kInf);
  const std::string tiny = "0." + k400Zeros + "1E99999999999999999999";
  // The 403 characters are "0.", 400 zeros and the 1. Here the unseen exponent would turn 0 into
  // infinity.
  EXPECT_EQ(ParseNumber(std::string_view(tiny).substr(0, 403)), 0.0);
  // Blanks to the end of the view, then a sign and digits beyond it.
  EXPECT_EQ(ParseNumber(std::string_view("  -5").substr(0, 2)), 0.0);
}

}  // namespace
