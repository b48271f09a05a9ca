// The calculator engine, driven by key sequences: keys in, display and state
// out. Every case starts from a freshly loaded calculator.
#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <math.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "shell/toolkit.h"
#include "support/calc_support.h"

namespace calc {
namespace {

struct Shown {
  std::string text;
  std::string caption;
  shell::MessageStyle style = shell::MessageStyle::OkOnly;
  std::string display;  // the display while the box is open
};

// A calculator whose messages are recorded, with what the display held while
// each box was open.
class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() {
    calc.SetMessageSink(
        [this](std::string_view text, std::string_view caption, shell::MessageStyle style) {
          shown.push_back({std::string(text), std::string(caption), style, calc.display()});
        });
  }

  Calculator calc;
  std::vector<Shown> shown;
};

constexpr std::string_view kDivZero = kDivideByZeroText;
constexpr std::string_view kRoot = kNegativeRootText;

struct KeyCase {
  const char* name;
  const char* keys;
  const char* display;
  std::vector<std::string_view> messages = {};  // texts, in the order shown
  const char* pending = nullptr;                // PendingOperator afterwards
  const char* memory = nullptr;                 // Memory afterwards
  std::optional<bool> indicator = std::nullopt;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
  return os << c.name << " [" << c.keys << "]";
}

class KeySequence : public CalculatorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySequence, ShowsExpectedDisplayAndState) {
  const KeyCase& c = GetParam();
  Press(calc, c.keys);
  EXPECT_EQ(calc.display(), c.display);
  std::vector<std::string_view> texts;
  texts.reserve(shown.size());
  for (const Shown& m : shown) texts.push_back(m.text);
  EXPECT_EQ(texts, c.messages);
  if (c.pending != nullptr) {
    EXPECT_EQ(Name(calc.state().pending), c.pending);
  }
  if (c.memory != nullptr) {
    EXPECT_EQ(calc.state().Memory, c.memory);
  }
  if (c.indicator) {
    EXPECT_EQ(calc.indicator(), *c.indicator);
  }
}

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

// ---- Entry ----

INSTANTIATE_TEST_SUITE_P(
    Entry, KeySequence,
    ::testing::Values(KeyCase{"FreshDisplay", "", "0."},
                      KeyCase{"IntegerHasTrailingPoint", "72", "72."},
                      KeyCase{"PointAfterIntegerKeepsDisplay", "72 .", "72."},
                      KeyCase{"DigitsAfterPointAppend", "72 . 5", "72.5"},
                      KeyCase{"LeadingPointStartsAtZero", ". 5", "0.5"},
                      KeyCase{"PointAfterOperatorShowsZero", "3 + .", "0."},
                      KeyCase{"PointAfterOperatorThenDigit", "3 + . 5", "0.5"},
                      KeyCase{"LeadingZeroReplaced", "05", "5."},
                      KeyCase{"ZerosStayOneZero", "00", "0."},
                      KeyCase{"ZeroAfterPointKept", ". 05", "0.05"},
                      KeyCase{"SecondPointChangesNothing", "7 . . 5", "7.5"},
                      KeyCase{"ExponentMark", "12 E", "12E."},
                      KeyCase{"ExponentDigitsBeforePoint", "12 E 5", "12E5."},
                      KeyCase{"ExponentValue", "12 E 5 + 0 =", "1200000."},
                      KeyCase{"ExponentSign", "12 E - 5", "12E-5.", {}, " "},
                      KeyCase{"NegativeExponentValue", "12 E - 5 + 0 =", "0.00012"},
                      KeyCase{"UnfinishedExponentReadsAsMantissa", "12 E - + 1 =", "13."},
                      KeyCase{"ExponentSignOnSecondOperand", "5 + 12 E - 5 =", "5.00012"},
                      KeyCase{"ExponentAfterFraction", "1 . 5 E 3", "1.5E3"},
                      KeyCase{"ExponentAfterFractionValue", "1 . 5 E 3 + 0 =", "1500."},
                      KeyCase{"MinusAfterFractionExponentSubtracts", "1 . 5 E -", "1.5E", {}, "-"},
                      KeyCase{"MinusAfterFractionExponentResult", "1 . 5 E - 2 =", "-0.5"},
                      KeyCase{"MinusAfterExponentDigitsSubtracts", "1 . 5 E 3 - 2 =", "1498."},
                      KeyCase{"ExponentOnFreshDisplay", "E", "0E."},
                      KeyCase{"ExponentIgnoredAfterOperator", "3 + E", "3."},
                      KeyCase{"ExponentIgnoredAfterFunction", "4 ^2 E", "16."},
                      KeyCase{"ExponentIgnoredAfterPi", "pi E", "3.141592654"},
                      KeyCase{"ExponentIgnoredAfterRecall", "MR E", "0."},
                      KeyCase{"ExponentIgnoredAfterPercent", "50 % E", "0.5"},
                      KeyCase{"ExponentIgnoredAfterClearEntry", "3 CE E", "0."},
                      KeyCase{"ClearEntryShowsZero", "5 + 3 CE", "0.", {}, "+"},
                      KeyCase{"ClearEntryKeepsPendingOperation", "5 + 3 CE 4 =", "9."},
                      KeyCase{"ClearEntryThenFraction", "5 + 3 . 2 CE . 5 =", "5.5"},
                      KeyCase{"ClearDropsPendingOperation", "5 + 3 C 4 =", "4.", {}, "="},
                      KeyCase{"ClearStartsANewNumber", "2 + 3 = C E", "0E."},
                      KeyCase{"ClearKeepsMemory", "5 M C", "0.", {}, " ", "5.", true},
                      KeyCase{"DigitAfterResultStartsNewNumber", "2 + 3 = 7", "7."}),
    CaseName);

// ---- Operations ----

INSTANTIATE_TEST_SUITE_P(
    Operations, KeySequence,
    ::testing::Values(
        KeyCase{"Add", "2 + 3 =", "5.", {}, "="},
        KeyCase{"LeftToRightNoPrecedence", "2 + 3 * 4 =", "20."},
        KeyCase{"OperatorShowsRunningResult", "2 + 3 *", "5.", {}, "*"},
        KeyCase{"Subtract", "3 - 5 =", "-2."}, KeyCase{"DivideHalves", "7 / 2 =", "3.5"},
        KeyCase{"DivideThirds", "1 / 3 =", "0.333333333333333"},
        KeyCase{"SumRoundedThroughText", ". 1 + . 2 =", "0.3"},
        KeyCase{"ExponentFormResultGetsPoint", "1 E 16 * 10 =", "1E+17."},
        KeyCase{"EqualsOnItsOwn", "5 =", "5."}, KeyCase{"EqualsAgainChangesNothing", "5 = =", "5."},
        KeyCase{"EqualsAgainAfterResult", "2 + 3 = =", "5."},
        KeyCase{"LastOperatorWins", "2 + * 3 =", "6."},
        KeyCase{"OperatorOnFreshCalculatorTakesDisplay", "- 3 =", "-3."},
        KeyCase{"NumberAfterEqualsStartsNewCalculation", "2 + 3 = 4 * 5 =", "20."},
        KeyCase{"ResultUsedAsFirstOperand", "2 + 3 = * 4 =", "20."},
        KeyCase{"SquareRootOfTwo", "2 ^1/2", "1.4142135623731"},
        KeyCase{"Reciprocal", "4 1/x", "0.25"}, KeyCase{"Square", "12 ^2", "144."},
        KeyCase{"Cube", "2 ^3", "8."}, KeyCase{"SignChange", "5 +/-", "-5."},
        KeyCase{"SignChangeOfZero", "0 +/-", "0."},
        KeyCase{"FunctionOnSecondOperand", "9 + 4 ^1/2 =", "11."},
        KeyCase{"FunctionOnFirstOperand", "4 ^2 + 1 =", "17."},
        KeyCase{"Percent", "50 %", "0.5", {}, "%"},
        KeyCase{"PercentThenMultiply", "50 % * 200 =", "100."},
        KeyCase{"PercentIsPendingMultiplication", "50 % 200 =", "100."},
        KeyCase{"PercentThenAdd", "50 % + 1 =", "1.5"},
        KeyCase{"PercentReplacesPendingOperation", "2 + 50 % 200 =", "100."},
        KeyCase{"Pi", "pi", "3.141592654", {}, "2"},
        KeyCase{"PiTimesTwo", "pi * 2 =", "6.283185308"},
        KeyCase{"PiDropsPendingOperation", "5 * pi =", "3.141592654"},
        KeyCase{"DigitAfterPiStartsNewNumber", "pi 3", "3."},
        KeyCase{"MemoryStoreShowsIndicator", "5 M", "5.", {}, nullptr, "5.", true},
        KeyCase{"MemoryStoreKeepsTextAsShown", "12 E 5 M", "12E5.", {}, nullptr, "12E5."},
        KeyCase{"MemoryRecall", "5 M C MR", "5.", {}, "2"},
        KeyCase{"MemoryAdd", "5 M C 3 M+ MR", "8.", {}, nullptr, "8", true},
        KeyCase{"MemoryAddToClearedMemory", "3 M+", "3.", {}, nullptr, "3", true},
        KeyCase{"MemoryClearHidesIndicator", "5 M MC", "5.", {}, nullptr, "0.", false},
        KeyCase{"RecallAfterMemoryClear", "5 M MC MR", "0."},
        KeyCase{"MemoryKeysLeaveCalculation", "2 + 3 M+ M =", "5.", {}, nullptr, "3."},
        KeyCase{"RecallDropsPendingOperation", "5 M C 2 + MR =", "5."},
        KeyCase{"RecallAfterClearIsFirstOperand", "5 M C MR + 1 =", "6."},
        KeyCase{"RecallThenDigitStartsNewNumber", "5 M MR 3", "3."},
        KeyCase{"RecalledValueBecomesFirstOperand", "5 M C 2 * MR * 3 =", "15."}),
    CaseName);

// ---- The two messages and what follows them ----

INSTANTIATE_TEST_SUITE_P(
    Messages, KeySequence,
    ::testing::Values(KeyCase{"DivideByZeroShowsDividend", "8 / 0 =", "8.", {kDivZero}, "="},
                      KeyCase{"DivideByZeroThenNextOperator", "8 / 0 + 2 =", "10.", {kDivZero}},
                      KeyCase{"DivideByNegativeZero", "8 / 0 +/- =", "8.", {kDivZero}},
                      KeyCase{"DivideByUnfinishedExponent", "8 / . E =", "8.", {kDivZero}},
                      KeyCase{"NegativeRootKeepsNumber", "4 +/- ^1/2", "-4.", {kRoot}},
                      KeyCase{"NegativeRootThenOperation", "4 +/- ^1/2 + 1 =", "-3.", {kRoot}},
                      KeyCase{"RootOfZero", "0 ^1/2", "0.", {}}),
    CaseName);

// ---- The function keys raise to a power with the C library's pow ----
// Operands whose square or reciprocal pow rounds apart from the product v * v
// or the quotient 1 / v in the last bit, which the 15-digit text shows. The
// bits are those of glibc's pow on amd64 and arm64; a C library whose pow
// rounds them as the product and the quotient do (glibc's x87 pow on i386)
// cannot tell the two apart with these operands.

// pow reached through a volatile pointer, as the engine reaches it, so that
// the compiler cannot put v * v or 1 / v in its place here either.
double (*volatile const kLibraryPow)(double, double) = &::pow;

struct PowerCase {
  const char* name;
  const char* keys;
  double operand;
  double exponent;
  double pow_gives;  // the product or quotient is one bit away
  const char* display;
};

std::ostream& operator<<(std::ostream& os, const PowerCase& c) {
  return os << c.name << " [" << c.keys << "]";
}

class PowerFunction : public CalculatorTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerFunction, ShowsWhatPowGivesWhereTheProductDiffers) {
  const PowerCase& c = GetParam();
  if (kLibraryPow(c.operand, c.exponent) != c.pow_gives) {
    GTEST_SKIP() << "this C library's pow rounds the last bit as the product does";
  }
  Press(calc, c.keys);
  EXPECT_EQ(calc.display(), c.display);
}

INSTANTIATE_TEST_SUITE_P(
    All, PowerFunction,
    ::testing::Values(PowerCase{"SquareThatIsATie", "953603112 ^2", 953603112, 2,
                                0x1.93d6231c5648dp+59, "9.09358895216085E+17"},
                      PowerCase{"ReciprocalRoundedUp", "1701126 1/x", 1701126, -1,
                                0x1.3b98ee065598ep-21, "5.87845932635207E-07"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys to type a random finite operand: 1 to 12 digits, then perhaps a
// point and up to 8 more, or an exponent of up to 290 (negative only after
// an integer: after a fraction the minus key subtracts).
std::string RandomOperand(std::mt19937_64& rng) {
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string keys;
  for (int i = 1 + below(12); i > 0; --i) keys += static_cast<char>('0' + below(10));
  const bool fraction = below(3) == 0;
  if (fraction) {
    keys += " . ";
    for (int i = 1 + below(8); i > 0; --i) keys += static_cast<char>('0' + below(10));
  }
  if (below(3) == 0) {
    keys += " E ";
    if (!fraction && below(2) == 0) keys += "- ";
    keys += std::to_string(below(291));
  }
  return keys;
}

TEST(PowerKeys, ShowThePowerTheCLibraryComputesAtRunTime) {
  struct PowerKey {
    FunctionKey key;
    double exponent;
  };
  const PowerKey keys[] = {{kReciprocal, -1.0}, {kSquareRoot, 0.5}, {kSquare, 2.0}, {kCube, 3.0}};
  std::mt19937_64 rng(953603112);
  for (int n = 0; n < 3000; ++n) {
    const std::string operand = RandomOperand(rng);
    for (const PowerKey& k : keys) {
      Calculator calc;
      Press(calc, operand);
      const double v = numtext::ParseNumber(calc.display());
      ASSERT_TRUE(std::isfinite(v)) << operand;
      calc.Function(k.key);
      std::string want(numtext::NumberToText(kLibraryPow(v, k.exponent)));
      if (want != numtext::kOverflowText && want.find('.') == std::string::npos) want += '.';
      ASSERT_EQ(calc.display(), want) << "[" << operand << "] key " << k.key;
    }
  }
}

// ---- Operator keys with nothing pending take the display ----
// After two function keys in a row, or a function key on pi or a recalled
// memory, the count reaches 2 with nothing pending: the display becomes the
// first operand (the old first operand is not shown in its place).

INSTANTIATE_TEST_SUITE_P(
    NothingPending, KeySequence,
    ::testing::Values(KeyCase{"TwoSignChangesThenEquals", "5 +/- +/- =", "5."},
                      KeyCase{"TwoSignChangesAfterClear", "C 5 +/- +/- =", "5."},
                      KeyCase{"SquareOfPiThenAdd", "pi ^2 + 1 =", "10.8696044036668"},
                      KeyCase{"SquareOfRecallThenAdd", "3 M C MR ^2 + 1 =", "10."},
                      KeyCase{"StaleOperandNotShown", "7 + 1 = pi ^2 =", "9.86960440366676"},
                      KeyCase{"ThreeFunctionKeysThenAdd", "2 ^2 ^2 ^2 + 1 =", "257."},
                      KeyCase{"TwoFunctionKeysOnSecondOperand", "9 + 4 ^1/2 ^2 =", "13."},
                      KeyCase{"PercentThenFunctionMultiplies", "50 % ^2 =", "0.125"}),
    CaseName);

// ---- "CE" before an operator key ----
// The cleared entry is the operand it replaced, worth 0: the pending
// operation and its first operand stay, and the next operator key takes the
// "0." as the operand, as it would a typed 0. A value beyond the range stays
// beyond it; "%" still replaces the pending operation.

INSTANTIATE_TEST_SUITE_P(
    ClearEntry, KeySequence,
    ::testing::Values(KeyCase{"ClearedSecondOperandAddsZero", "7 + 5 CE =", "7.", {}, "="},
                      KeyCase{"ClearedSecondOperandMultipliesByZero", "7 * 5 CE =", "0."},
                      KeyCase{"ClearEntryThenOperatorTakesZero", "5 + 3 CE + 4 =", "9."},
                      KeyCase{"ClearedDivisorIsZero", "8 / 5 CE =", "8.", {kDivZero}},
                      KeyCase{"ClearEntryRightAfterOperator", "7 + CE =", "7."},
                      KeyCase{"ClearEntryOnFreshCalculator", "CE - 3 =", "-3."},
                      KeyCase{"OverflowTimesClearedEntry", "0 1/x * 5 CE =", "Overflow"},
                      KeyCase{"OverflowTimesClearedEntryThenAdd", "0 1/x * 5 CE + 1 =", "Overflow"},
                      KeyCase{"OverflowedProductTimesClearedEntry",
                              "1 E 308 * 10 * 2 CE =", "Overflow"},
                      KeyCase{"ClearedEntryAfterExponentSign", "0 1/x * 1 E - CE =", "Overflow"},
                      KeyCase{"PercentOfClearedEntry", "0 1/x * 5 CE %", "0.", {}, "%"}),
    CaseName);

// "CE" clears the entry and nothing else: the count, the pending operation,
// the operands and the memory stay as they were, on a number being typed
// (count 1) as on a second operand a function key made (count 2).
TEST(ClearEntry, ClearsOnlyTheEntry) {
  for (std::string_view keys : {"5 M 7 + 1 . 5", "5 M 7 + 4 ^1/2"}) {
    Calculator calc;
    Press(calc, keys);
    State expected = calc.state();
    expected.display = "0.";
    expected.PointEntered = false;
    expected.entry = EntryState::Cleared;
    Press(calc, "CE");
    EXPECT_EQ(calc.state(), expected) << keys;
  }
}

// The minus key as the sign of an exponent changes the display and nothing
// else: it takes back the count it raised, and the pending operation and the
// operands stay, on a first operand as on a second.
TEST(ExponentSign, ChangesOnlyTheDisplay) {
  for (std::string_view keys : {"12 E", "5 + 12 E"}) {
    Calculator calc;
    Press(calc, keys);
    State expected = calc.state();
    expected.display = "12E-.";
    Press(calc, "-");
    EXPECT_EQ(calc.state(), expected) << keys;
  }
}

// ---- The operand count never passes 2 ----
// Function keys one after another, or a number typed after a function key,
// leave the count at 2: the next operator key computes the pending operation
// with the display.

INSTANTIATE_TEST_SUITE_P(
    OperandCount, KeySequence,
    ::testing::Values(KeyCase{"TwoSquaresOnSecondOperand", "3 + 4 ^2 ^2 =", "259."},
                      KeyCase{"SignChangeThenSquareOnSecondOperand", "3 + 2 +/- ^2 =", "7."},
                      KeyCase{"SignChangeThenCubeOnSecondOperand", "10 - 3 +/- ^3 =", "37."},
                      KeyCase{"RootThenSignChangeOnSecondOperand", "2 * 9 ^1/2 +/- =", "-6."},
                      KeyCase{"ThreeSquaresThenAdd", "2 ^2 ^2 ^2 + 3 =", "259."},
                      KeyCase{"NumberTypedAfterFunctionKeyReplacesIt", "3 + 4 ^2 5 =", "8."},
                      KeyCase{"ExponentSignAfterFunctionKey", "3 + 4 ^2 12 E - 5 =", "3.00012"},
                      KeyCase{
                          "ChainGoesOnAfterFunctionKeys", "3 + 4 ^2 ^2 * 2 =", "518.", {}, "="}),
    CaseName);

// ---- Beyond the range of a double ----
// A result beyond the range shows "Overflow" without a point; that text, and
// a typed number beyond the range, are a value beyond the range: every
// operation, function key or "%" on it gives "Overflow" again, "M" and "M+"
// store it. C, a number typed with nothing pending, pi and "MR" of a finite
// memory start afresh.

INSTANTIATE_TEST_SUITE_P(
    Overflow, KeySequence,
    ::testing::Values(
        KeyCase{"ReciprocalOfZero", "0 1/x", "Overflow", {}, " "},
        KeyCase{"ReciprocalOfNegativeZero", "0 +/- 1/x", "Overflow"},
        KeyCase{"SquareOfHugeNumber", "1 E 200 ^2", "Overflow"},
        KeyCase{"CubeOfHugeNumber", "1 E 103 ^3", "Overflow"},
        KeyCase{"LargestSquareStillFinite", "1 E 154 ^2", "1E+308."},
        KeyCase{"ProductOverflows", "1 E 200 * 1 E 200 =", "Overflow", {}, "="},
        KeyCase{"QuotientOverflows", "1 E 300 / 1 E - 10 =", "Overflow"},
        KeyCase{"ProductNearLimitFinite", "1 E 308 * 1 . 7 =", "1.7E+308"},
        KeyCase{"TypedHugeNumberShownAsTyped", "1 E 999", "1E999."},
        KeyCase{"TypedHugeNumberThroughEquals", "1 E 999 =", "1E999."},
        KeyCase{"TypedHugeNumberInSum", "1 E 999 + 1 =", "Overflow"},
        KeyCase{"TypedHugeNumberAsSecondOperand", "1 + 1 E 999 =", "Overflow"},
        KeyCase{"TypedHugeNumberTimesZero", "1 E 999 * 0 =", "Overflow"},
        KeyCase{"ZeroOverTypedHugeNumber", "0 / 1 E 400 =", "Overflow"},
        KeyCase{"TypedHugeNumberReciprocal", "1 E 999 1/x", "Overflow"},
        KeyCase{"TypedHugeNumberSignChange", "1 E 999 +/-", "Overflow"},
        KeyCase{"TypedHugeNumberPercent", "1 E 999 %", "Overflow"},
        KeyCase{"OperatorAddsNoPoint", "0 1/x +", "Overflow", {}, "+"},
        KeyCase{"EqualsAddsNoPoint", "0 1/x =", "Overflow"},
        KeyCase{"OverflowTimesNumber", "0 1/x * 2 =", "Overflow"},
        KeyCase{"OverflowPlusNumber", "0 1/x + 1 =", "Overflow"},
        KeyCase{"OverflowPlusAnotherNumber", "0 1/x + 2 =", "Overflow"},
        KeyCase{"OverflowedResultMinusNumber", "1 E 308 * 10 = - 5 =", "Overflow"},
        KeyCase{"OverflowedResultStaysFirstOperand", "1 E 308 * 10 * 5 =", "Overflow", {}, "="},
        KeyCase{"OverflowAsSecondOperand", "5 + 0 1/x =", "Overflow"},
        KeyCase{"OverflowOverZeroReportsAndStays", "0 1/x / 0 =", "Overflow", {kDivZero}},
        KeyCase{"FunctionKeyOnOverflow", "0 1/x ^2", "Overflow"},
        KeyCase{"ReciprocalOfOverflowIsNoZero", "0 1/x 1/x", "Overflow"},
        KeyCase{"RootOfOverflowWithoutMessage", "0 1/x ^1/2", "Overflow", {}},
        KeyCase{"SignChangeOfOverflow", "0 1/x +/-", "Overflow"},
        KeyCase{"PercentOfOverflow", "0 1/x %", "Overflow", {}, "%"},
        KeyCase{"PercentOfOverflowThenNumber", "0 1/x % 200 =", "Overflow"},
        KeyCase{"FunctionKeysThenOperatorOnOverflow", "0 1/x ^2 + 1 =", "Overflow"},
        KeyCase{"ExponentKeyIgnored", "0 1/x E", "Overflow"},
        KeyCase{"ClearEntryKeepsOverflow", "0 1/x CE", "Overflow"},
        KeyCase{"OperatorAfterClearEntryTakesOverflow", "0 1/x CE + 4 =", "Overflow"},
        KeyCase{"ClearEntryOfTypedHugeNumber", "5 + 1 E 400 CE 3 =", "8."},
        KeyCase{"DigitStartsNewNumber", "0 1/x 7", "7."},
        KeyCase{"PointStartsNewNumber", "0 1/x . 5", "0.5"},
        KeyCase{"NumberTypedRightAfterOverflow", "0 1/x 7 + 1 =", "8."},
        KeyCase{"NumberTypedAfterClearEntry", "0 1/x CE 5 + 1 =", "6."},
        KeyCase{"NumberTypedAfterEquals", "1 E 308 * 10 = 5 + 1 =", "6."},
        KeyCase{"NumberReplacesOverflowedSecondOperand", "5 + 0 1/x 3 =", "8."},
        KeyCase{"OverflowedSumDropped", "5 + 1 E 308 * 10 = 3 =", "3."},
        KeyCase{"ClearLeaves", "0 1/x C", "0.", {}, " "},
        KeyCase{"ClearThenNewCalculation", "0 1/x C 2 + 2 =", "4."},
        KeyCase{"PiLeaves", "0 1/x pi", "3.141592654"},
        KeyCase{"PiStartsNewCalculation", "0 1/x pi * 2 =", "6.283185308"},
        KeyCase{"MemoryKept", "5 M C 0 1/x MR", "5.", {}, "2", "5.", true},
        KeyCase{"RecallOfFiniteMemoryStartsAfresh", "5 M C 0 1/x MR + 1 =", "6."},
        KeyCase{"MemoryStoresOverflow", "5 M C 0 1/x M", "Overflow", {}, nullptr, "Overflow", true},
        KeyCase{"RecallOfStoredOverflow", "5 M C 0 1/x M C MR", "Overflow", {}, "2", "Overflow"},
        KeyCase{"MemoryAddOfOverflow", "5 M C 0 1/x M+ MR", "Overflow", {}, nullptr, "Overflow"},
        KeyCase{"MemoryAddBeyondRange", "1 E 308 M M+", "1E308.", {}, nullptr, "Overflow", true},
        KeyCase{
            "MemoryAddOfTypedHugeNumber", "1 E 309 M+", "1E309.", {}, nullptr, "Overflow", true},
        KeyCase{"RecallAfterMemoryAddOfTypedHugeNumber", "1 E 309 M+ C MR", "Overflow"},
        KeyCase{"MemoryAddToHugeMemory", "1 E 999 M C 1 M+", "1.", {}, nullptr, "Overflow"},
        KeyCase{"MemoryAddToOverflowedMemory", "0 1/x M C 1 M+ MR", "Overflow"},
        KeyCase{"RecallOfHugeMemory", "1 E 999 M MR", "Overflow", {}, "2", "1E999."},
        KeyCase{
            "MemoryClearLeavesOverflowedMemory", "0 1/x M MC MR", "0.", {}, nullptr, "0.", false},
        KeyCase{"DivideByZeroStillReported", "1 E 999 / 0 =", "Overflow", {kDivZero}}),
    CaseName);

TEST_F(CalculatorTest, DivideByZeroBoxOpensBeforeTheDividendIsShown) {
  Press(calc, "8 / 0 =");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can't divide by zero");
  EXPECT_EQ(shown[0].caption, "Calculator");
  EXPECT_EQ(shown[0].style, shell::MessageStyle::Exclamation);  // exclamation icon, one OK button
  EXPECT_EQ(shown[0].display, "0.");
  EXPECT_EQ(calc.display(), "8.");
  EXPECT_EQ(calc.state().FirstOperand, "8.");
  EXPECT_EQ(calc.state().OperandCount, 1);
  EXPECT_EQ(calc.state().pending, PendingOperator::Equals);
}

TEST_F(CalculatorTest, NegativeRootBoxThenTheKeyStillCounts) {
  Press(calc, "4 +/-");
  const std::int16_t count = calc.state().OperandCount;
  Press(calc, "^1/2");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can't take square root of a negative number");
  EXPECT_EQ(shown[0].caption, "KX Zuzizuv 95");
  EXPECT_EQ(shown[0].style, shell::MessageStyle::OkOnly);  // no icon, one OK button
  EXPECT_EQ(shown[0].display, "-4.");
  EXPECT_EQ(calc.display(), "-4.");
  EXPECT_EQ(calc.state().entry, EntryState::Value);
  EXPECT_EQ(calc.state().OperandCount, count + 1);
}

TEST(CalculatorWithoutSink, MessagesAreDroppedAndTheStepGoesOn) {
  Calculator calc;
  Press(calc, "8 / 0 =");
  EXPECT_EQ(calc.display(), "8.");
}

TEST_F(CalculatorTest, ClearReturnsToStartExceptMemory) {
  Press(calc, "5 M C 2 + 3 . 5 E");
  Press(calc, "C");
  State expected;
  expected.FirstOperand = "0";
  expected.SecondOperand = "0";
  expected.Memory = "5.";
  expected.indicator = true;
  EXPECT_EQ(calc.state(), expected);
}

// The overflow text is shown as a function key's result like any other: the
// pending operation, its first operand and the memory stay.
TEST_F(CalculatorTest, OverflowIsAValueOnTheDisplay) {
  Press(calc, "7 M C 5 + 0 1/x");
  State expected;
  expected.display = "Overflow";
  expected.entry = EntryState::Value;
  expected.OperandCount = 2;
  expected.pending = PendingOperator::Add;
  expected.FirstOperand = "5.";
  expected.SecondOperand = "0";
  expected.Memory = "7.";
  expected.indicator = true;
  EXPECT_EQ(calc.state(), expected);
}

TEST_F(CalculatorTest, ResetRestoresFirstLoad) {
  Press(calc, "5 M 2 + 3");
  calc.Reset();
  EXPECT_EQ(calc.state(), State{});
}

// Function keys pressed again and again leave the count at 2, however many
// (a 16-bit count would otherwise wrap after 32767): the operator key after
// them still takes the display.
TEST_F(CalculatorTest, OperandCountStaysAtTwo) {
  Press(calc, "5");
  for (int i = 0; i < 65537; ++i) calc.Function(kSignChange);
  EXPECT_EQ(calc.state().OperandCount, 2);
  EXPECT_EQ(calc.display(), "-5.");
  Press(calc, "+ 3 =");
  EXPECT_EQ(calc.display(), "-2.");
  Press(calc, "pi * 2 =");
  EXPECT_EQ(calc.display(), "6.283185308");
}

TEST_F(CalculatorTest, CopyGivesDisplayAsShown) {
  Press(calc, "72");
  EXPECT_EQ(calc.Copy(), "72.");
  const State before = calc.state();
  (void)calc.Copy();
  EXPECT_EQ(calc.state(), before);
  Press(calc, "C 0 1/x");
  EXPECT_EQ(calc.Copy(), "Overflow");
}

TEST_F(CalculatorTest, KeyIndexesOutOfRangeThrow) {
  EXPECT_THROW(calc.Digit(10), std::out_of_range);
  EXPECT_THROW(calc.Digit(-1), std::out_of_range);
  EXPECT_THROW(calc.Operator(5), std::out_of_range);
  EXPECT_THROW(calc.Function(5), std::out_of_range);
  EXPECT_EQ(calc.state(), State{});
}

// ---- Keyboard ----

bool TypeKeys(Calculator& c, std::string_view keys) {
  bool all = true;
  for (char k : keys) {
    all = c.KeyPress(k == '\r' ? shell::Key::Enter : shell::CharacterKey(k)) && all;
  }
  return all;
}

TEST_F(CalculatorTest, KeyboardActsLikeTheButtons) {
  EXPECT_TRUE(TypeKeys(calc, "12.5*2="));
  EXPECT_EQ(calc.display(), "25.");
  EXPECT_TRUE(TypeKeys(calc, "9/3-1+4\r"));
  EXPECT_EQ(calc.display(), "6.");
  EXPECT_TRUE(TypeKeys(calc, "10/4="));
  EXPECT_EQ(calc.display(), "2.5");
}

TEST_F(CalculatorTest, EnterIsOneEqualsPerPress) {
  TypeKeys(calc, "2+3");
  EXPECT_TRUE(calc.KeyPress(shell::Key::Enter));
  EXPECT_EQ(calc.display(), "5.");
  EXPECT_EQ(calc.state().pending, PendingOperator::Equals);
  EXPECT_EQ(calc.state().OperandCount, 1);
  // A second Enter is a second "=", which computes nothing.
  EXPECT_TRUE(calc.KeyPress(shell::Key::Enter));
  EXPECT_EQ(calc.display(), "5.");
  EXPECT_EQ(calc.state().OperandCount, 1);
  EXPECT_TRUE(TypeKeys(calc, "+1\r"));
  EXPECT_EQ(calc.display(), "6.");
}

TEST_F(CalculatorTest, KeyboardMinusIsTheExponentSign) {
  EXPECT_TRUE(TypeKeys(calc, "12"));
  calc.Exponent();
  EXPECT_TRUE(TypeKeys(calc, "-5"));
  EXPECT_EQ(calc.display(), "12E-5.");
}

TEST_F(CalculatorTest, OtherKeysDoNothing) {
  TypeKeys(calc, "5+");
  const State before = calc.state();
  // Every key but the digits, the operators, "=", "." and Enter.
  const std::string_view acting = "0123456789/+*-=.";
  for (int code = 0; code < 256; ++code) {
    const auto key = static_cast<shell::Key>(code);
    if (key == shell::Key::Enter || acting.find(shell::Character(key)) != acting.npos) continue;
    EXPECT_FALSE(calc.KeyPress(key)) << "key " << code;
  }
  EXPECT_EQ(calc.state(), before);
}

}  // namespace
}  // namespace calc
