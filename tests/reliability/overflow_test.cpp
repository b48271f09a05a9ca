// Values beyond the range of a double: every box they reach shows the one
// overflow text, and no box shows a number computed from a text that reads
// back as something else.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "numtext/numtext.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace {

constexpr std::string_view O = numtext::kOverflowText;
// Scientific form keeps the expected texts short; the fixed form of the same
// values has up to 311 characters (checked below).
constexpr std::string_view kScientific = "0.00000E-";

// Length c(0) inches (base), c(1) feet, c(6) light years, c(8) fermi,
// c(9) angstroms. Volume c(6) liters (base), c(13) cubic yards.
// Time c(3) days (base), c(8) femtoseconds. Temperature c(0) Celsius (base),
// c(1) Kelvin.
struct OverflowCase {
  const char* name;
  const units::Category& (*category)();
  int typed;
  std::vector<std::string_view> before;  // the boxes' texts when Enter is pressed
  std::vector<std::string_view> after;   // every box afterwards, by index
};

class EnterBeyondTheRange : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(EnterBeyondTheRange, ShowsTheOverflowTextInEveryBoxItReaches) {
  const OverflowCase& c = GetParam();
  const units::UnitArray& array = c.category().arrays[0];
  std::vector<std::string> texts(array.units.size());
  for (std::size_t k = 0; k < c.before.size(); ++k) texts[k] = c.before[k];
  units::EnterConversion(array, texts, c.typed, kScientific);
  ASSERT_EQ(texts.size(), c.after.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(texts[k], c.after[k]) << "box " << k;
  }
}

std::vector<std::string_view> AllOverflow(std::size_t n) {
  return std::vector<std::string_view>(n, O);
}

std::vector<std::string_view> AllOverflowBut(std::size_t n, std::size_t k, std::string_view text) {
  auto v = AllOverflow(n);
  v[k] = text;
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    All, EnterBeyondTheRange,
    ::testing::Values(
        OverflowCase{"typed_1E999_in_the_base_box", units::Length, 0, {"1E999"}, AllOverflow(16)},
        OverflowCase{
            "typed_minus_1E999_in_kelvin", units::Temperature, 1, {"", "-1E999"}, AllOverflow(4)},
        // 1E300 light years are 3.7E317 inches: the base value itself.
        OverflowCase{"light_years_1E300",
                     units::Length,
                     6,
                     {"", "", "", "", "", "", "1E300"},
                     AllOverflowBut(16, 6, "1E+300")},
        // 1E306 cubic yards are 7.6E308 liters; 1E300 are not.
        OverflowCase{"cubic_yards_1E306",
                     units::Volume,
                     13,
                     {"", "", "", "", "", "", "", "", "", "", "", "", "", "1E306"},
                     AllOverflowBut(14, 13, "1E+306")},
        OverflowCase{"cubic_yards_1E300",
                     units::Volume,
                     13,
                     {"", "", "", "", "", "", "", "", "", "", "", "", "", "1E300"},
                     {"2.58527E304", "8.07896E302", "1.61579E303", "1.38856E303", "6.94279E302",
                      "2.01974E302", "7.64555E302", "7.64555E305", "7.64555E305", "7.64555E302",
                      "7.64555E299", "4.66560E304", "2.70000E301", "1E+300"}},
        // Typed into the base box: only the boxes whose values overflow.
        OverflowCase{"inches_1E300_fermi_and_angstroms_overflow",
                     units::Length,
                     0,
                     {"1E300"},
                     {"1E+300", "8.33333E298", "2.77778E298", "5.05051E297", "1.57828E295",
                      "1.37057E295", "2.68483E282", "8.23158E281", O, O, "2.54000E304",
                      "2.54000E301", "2.54000E300", "2.54000E298", "2.54000E295", "1.69786E287"}},
        OverflowCase{"liters_1E306_milliliters_overflow",
                     units::Volume,
                     6,
                     {"", "", "", "", "", "", "1E306"},
                     {"3.38140E307", "1.05669E306", "2.11338E306", "1.81617E306", "9.08083E305",
                      "2.64172E305", "1E+306", O, O, "1.00000E306", "1.00000E303", "6.10237E307",
                      "3.53147E304", "1.30795E303"}},
        OverflowCase{
            "days_1E300_nano_and_femtoseconds_overflow",
            units::Time,
            3,
            {"", "", "", "1E300"},
            {"8.64000E304", "1.44000E303", "2.40000E301", "1E+300", "1.42857E299", "3.28767E298",
             "8.64000E307", O, O, "2.73780E297", "2.73780E295", "2.73780E294"}},
        // The base value 1.797693134862316E+308 is finite, but its general
        // text rounds to 1.79769313486232E+308, which reads back beyond the
        // range: no box is computed from it.
        OverflowCase{"feet_whose_inches_are_the_largest_double",
                     units::Length,
                     1,
                     {"", "1.4980776123852630E307"},
                     AllOverflowBut(16, 1, "1.49807761238526E+307")},
        // Enter again in a box that shows the overflow text: it stands for
        // that value, not for 0 (which would fill every box with zeros).
        OverflowCase{"enter_on_the_overflow_text_in_the_base_box", units::Length, 0,
                     AllOverflow(16), AllOverflow(16)},
        OverflowCase{"enter_on_the_overflow_text_in_another_box", units::Time, 8, AllOverflow(12),
                     AllOverflow(12)},
        // A typed word is still the number it starts with: none, so 0.
        OverflowCase{"typed_inf_reads_as_zero",
                     units::Temperature,
                     0,
                     {"inf"},
                     {"0", "2.73150E2", "3.20000E1", "4.91670E2"}},
        OverflowCase{"below_the_range_reads_as_zero",
                     units::Temperature,
                     0,
                     {"1E-400"},
                     {"0", "2.73150E2", "3.20000E1", "4.91670E2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed form writes a finite value's every integer digit, zeros past
// the fifteenth: 1E300 inches in micrometers is a 311-character text that
// reads back as the value rounded to 15 digits, as its general form does.
TEST(EnterBeyondTheRange, FixedFormOfAHugeFiniteValueReadsBack) {
  const units::UnitArray& array = units::Length().arrays[0];
  std::vector<std::string> texts(array.units.size());
  texts[0] = "1E300";
  units::EnterConversion(array, texts, 0, "0.00000");
  const std::string& micrometers = texts[10];
  EXPECT_EQ(micrometers.size(), 311u);
  EXPECT_TRUE(micrometers.ends_with(".00000"));
  EXPECT_EQ(numtext::ParseNumber(micrometers),
            numtext::ParseNumber(numtext::NumberToText(1E300 / 0.000039370078740156)));
  EXPECT_EQ(texts[8], O);
  EXPECT_EQ(texts[9], O);
}

// ---- The calculator ----------------------------------------------------------

// The overflow cases of the calculator's own tests cover every key on huge
// values; these are the ones where the display could show a text that is no
// number.
TEST(CalculatorDisplay, DivisionByZeroBeforeAnyFirstOperandShowsZero) {
  // After "CE" the operator key takes the cleared "0." as its first
  // operand, and a function key counts one without taking it: "/" then
  // divides that 0 by zero and keeps it as the result.
  calc::Calculator c;
  int messages = 0;
  c.SetMessageSink([&](std::string_view, std::string_view, shell::MessageStyle) { ++messages; });
  c.ClearEntry();
  c.Operator(calc::kDivide);
  c.Function(calc::kSignChange);
  c.Digit(0);
  c.Operator(calc::kDivide);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(c.display(), "0.");
  c.Digit(4);
  c.Operator(calc::kEquals);
  EXPECT_EQ(c.display(), "0.");
}

struct CalcCase {
  const char* name;
  std::vector<int> functions;  // function keys pressed on `start`
  std::string_view start;
  std::string_view display;
};

class CalculatorBeyondTheRange : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalculatorBeyondTheRange, ShowsTheOverflowTextAndKeepsRunning) {
  const CalcCase& c = GetParam();
  calc::Calculator calc;
  for (const char ch : c.start) {
    if (ch == 'E') calc.Exponent();
    else if (ch == '.') calc.Point();
    else calc.Digit(ch - '0');
  }
  for (const int f : c.functions) calc.Function(f);
  EXPECT_EQ(calc.display(), c.display);
  // And the next number starts afresh.
  calc.Digit(7);
  calc.Operator(calc::kAdd);
  calc.Digit(1);
  calc.Operator(calc::kEquals);
  EXPECT_EQ(calc.display(), "8.");
}

INSTANTIATE_TEST_SUITE_P(
    All, CalculatorBeyondTheRange,
    ::testing::Values(CalcCase{"reciprocal_of_zero", {calc::kReciprocal}, "0", O},
                      CalcCase{"square_of_1E200", {calc::kSquare}, "1E200", O},
                      CalcCase{"squares_until_beyond",
                               {calc::kSquare, calc::kSquare, calc::kSquare, calc::kSquare,
                                calc::kSquare, calc::kSquare, calc::kSquare, calc::kSquare,
                                calc::kSquare},
                               "9",
                               O},
                      CalcCase{"square_of_1E154_still_fits", {calc::kSquare}, "1E154", "1E+308."},
                      CalcCase{"typed_1E999_sign_change", {calc::kSignChange}, "1E999", O}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
