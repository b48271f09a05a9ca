// The calculator screen through the program and the in-memory toolkit: the
// events a toolkit would deliver in, the controls, messages, clipboard and
// focus out.
#include "calc/calc_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/memory_toolkit.h"
#include "shell/program.h"

namespace calc {
namespace {

using shell::ControlDesc;
using shell::ControlId;
using shell::ControlKind;
using shell::Event;
using shell::EventKind;

constexpr std::string_view kScreen = "form9";

// A stand-in main menu: the calculator's "OK" goes back to it.
shell::ScreenDef MainMenu() {
  shell::ScreenDef def;
  def.desc.name = shell::kMainMenu;
  def.desc.caption = "KX Zuzizuv 95";
  def.desc.place = {0, 0, 6000, 6000};
  ControlDesc button;
  button.kind = ControlKind::Button;
  button.name = "Command1";
  button.caption = "Calculator";
  button.place = {120, 120, 1200, 480};
  def.desc.controls = {button};
  return def;
}

struct Click {
  std::string_view control;
  int index = -1;
};

class CalculatorScreen : public ::testing::Test {
 protected:
  CalculatorScreen() {
    RegisterScreens(program);
    program.Register(shell::kMainMenu, MainMenu);
    program.ShowScreen(kScreen);
  }

  void Press(std::string_view control, int index = -1) {
    Event e{.kind = EventKind::Click, .control = control, .index = index};
    ASSERT_TRUE(program.Dispatch(kScreen, e)) << control;
  }
  void Press(const std::vector<Click>& clicks) {
    for (const Click& c : clicks) Press(c.control, c.index);
  }
  // The screen's key preview; true when it took the key.
  bool Type(int key) {
    Event e;
    e.kind = EventKind::KeyPress;
    e.key = key;
    EXPECT_TRUE(program.Dispatch(kScreen, e));
    return e.consumed;
  }

  std::string Readout() const { return toolkit.Text({kScreen, "Readout"}); }
  bool Indicator() const { return toolkit.ControlVisible({kScreen, "Label1"}); }

  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
};

TEST_F(CalculatorScreen, OpensWithZeroAndNoIndicator) {
  EXPECT_TRUE(toolkit.IsVisible(kScreen));
  EXPECT_EQ(Readout(), "0.");
  EXPECT_FALSE(Indicator());
}

struct ScreenCase {
  const char* name;
  std::vector<Click> clicks;
  const char* readout;
  bool indicator = false;
};

class ButtonSequence : public CalculatorScreen,
                       public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ButtonSequence, RunsTheKeysAndShowsTheDisplay) {
  Press(GetParam().clicks);
  EXPECT_EQ(Readout(), GetParam().readout);
  EXPECT_EQ(Indicator(), GetParam().indicator);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonSequence,
    ::testing::Values(
        ScreenCase{"Digits", {{"Number", 7}, {"Number", 2}}, "72."},
        ScreenCase{"Fraction", {{"Number", 7}, {"Decimal"}, {"Number", 5}}, "7.5"},
        ScreenCase{"ExponentAndSign",
                   {{"Number", 1}, {"Number", 2}, {"Command3"}, {"Operator", 3}, {"Number", 5}},
                   "12E-5."},
        ScreenCase{"EveryOperator",
                   {{"Number", 8},
                    {"Operator", 1},
                    {"Number", 4},
                    {"Operator", 3},
                    {"Number", 2},
                    {"Operator", 2},
                    {"Number", 3},
                    {"Operator", 0},
                    {"Number", 6},
                    {"Operator", 4}},
                   "5."},
        ScreenCase{"FunctionOnSecondOperand",
                   {{"Number", 9}, {"Operator", 1}, {"Number", 4}, {"Command5", 1}, {"Operator", 4}},
                   "11."},
        ScreenCase{"Reciprocal", {{"Number", 4}, {"Command5", 0}}, "0.25"},
        ScreenCase{"Square", {{"Number", 9}, {"Command5", 2}}, "81."},
        ScreenCase{"Cube", {{"Number", 2}, {"Command5", 3}}, "8."},
        ScreenCase{"SignChange", {{"Number", 5}, {"Command5", 4}}, "-5."},
        ScreenCase{"Percent", {{"Number", 5}, {"Number", 0}, {"Percent"}}, "0.5"},
        ScreenCase{"PiTimesTwo", {{"Command7"}, {"Operator", 2}, {"Number", 2}, {"Operator", 4}},
                   "6.283185308"},
        ScreenCase{"ClearEntry", {{"Number", 5}, {"Operator", 1}, {"Number", 3}, {"CancelEntry"}},
                   "0."},
        ScreenCase{"Clear", {{"Number", 5}, {"Operator", 1}, {"Number", 3}, {"Cancel"}}, "0."},
        ScreenCase{"MemoryStoreShowsIndicator", {{"Number", 5}, {"Command9"}}, "5.", true},
        ScreenCase{"MemoryAddShowsIndicator", {{"Number", 5}, {"Command8"}}, "5.", true},
        ScreenCase{"MemoryRecall",
                   {{"Number", 5}, {"Command9"}, {"Cancel"}, {"Command10"}},
                   "5.",
                   true},
        ScreenCase{"MemoryClearHidesIndicator",
                   {{"Number", 5}, {"Command9"}, {"Command11"}, {"Command10"}},
                   "0."},
        ScreenCase{"Overflow", {{"Number", 0}, {"Command5", 0}}, "Overflow"}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(CalculatorScreen, CopyPutsTheDisplayOnTheClipboard) {
  Press({{"Number", 7}, {"Number", 2}, {"Command2"}});
  EXPECT_EQ(toolkit.clipboard, "72.");
  EXPECT_EQ(Readout(), "72.");
  Press({{"Decimal"}, {"Number", 5}, {"Command2"}});
  EXPECT_EQ(toolkit.clipboard, "72.5");
}

TEST_F(CalculatorScreen, DivideByZeroMessageThenDividend) {
  Press({{"Number", 8}, {"Operator", 0}, {"Number", 0}, {"Operator", 4}});
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, "Can't divide by zero");
  EXPECT_EQ(toolkit.messages[0].caption, "Calculator");
  EXPECT_EQ(toolkit.messages[0].style, shell::kMessageExclamation);
  EXPECT_EQ(Readout(), "8.");
  // The pending operator is now "=": a new number starts a new calculation.
  Press({{"Number", 3}, {"Operator", 1}, {"Number", 1}, {"Operator", 4}});
  EXPECT_EQ(Readout(), "4.");
  EXPECT_EQ(toolkit.messages.size(), 1u);
}

TEST_F(CalculatorScreen, NegativeRootMessageKeepsTheNumber) {
  Press({{"Number", 4}, {"Command5", 4}, {"Command5", 1}});
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, "Can't take square root of a negative number");
  EXPECT_EQ(toolkit.messages[0].caption, "KX Zuzizuv 95");
  EXPECT_EQ(toolkit.messages[0].style, shell::kMessageOkOnly);
  EXPECT_EQ(Readout(), "-4.");
}

TEST_F(CalculatorScreen, EveryKeyMovesTheFocusToEquals) {
  const ControlId equals{kScreen, "Operator", 4};
  for (int key : std::initializer_list<int>{'3', 'a', 27}) {
    toolkit.SetFocus({kScreen, "Number", 7});
    Type(key);
    EXPECT_EQ(toolkit.focus, equals) << "key " << key;
  }
}

TEST_F(CalculatorScreen, KeysThatActAreConsumed) {
  for (char key : std::string_view("12.5*2")) EXPECT_TRUE(Type(key)) << key;
  EXPECT_EQ(Readout(), "2.");
  EXPECT_TRUE(Type(13));
  EXPECT_EQ(Readout(), "25.");
  // Keys without a calculator meaning reach the focused control as usual.
  for (int key : std::initializer_list<int>{'a', 'C', ' ', 27, 8}) EXPECT_FALSE(Type(key)) << key;
  EXPECT_EQ(Readout(), "25.");
}

// Enter is taken by the key preview, so the default button never presses
// "=" a second time: one Enter, one "=".
TEST_F(CalculatorScreen, EnterPerformsEqualsOncePerPress) {
  for (char key : std::string_view("2+3")) Type(key);
  EXPECT_TRUE(Type(13));
  EXPECT_EQ(Readout(), "5.");
  EXPECT_TRUE(Type(13));
  EXPECT_EQ(Readout(), "5.");
  for (char key : std::string_view("*2")) Type(key);
  EXPECT_TRUE(Type('='));
  EXPECT_EQ(Readout(), "10.");
}

TEST_F(CalculatorScreen, OkReturnsToMenuAndReopeningKeepsState) {
  Press({{"Number", 5}, {"Command9"}, {"Cancel"}, {"Number", 2}, {"Operator", 1}, {"Number", 3}});
  Press("command1");
  EXPECT_FALSE(toolkit.IsVisible(kScreen));
  EXPECT_TRUE(toolkit.IsVisible(shell::kMainMenu));

  program.HideScreen(shell::kMainMenu);
  program.ShowScreen(kScreen);
  EXPECT_EQ(toolkit.CreateCount(kScreen), 1);
  EXPECT_EQ(Readout(), "3.");
  EXPECT_TRUE(Indicator());
  // The pending "+" and its first operand survived; so did the memory.
  Press("Operator", 4);
  EXPECT_EQ(Readout(), "5.");
  Press("Command10");
  EXPECT_EQ(Readout(), "5.");
}

// ---- The screen description ----

class CalculatorDesc : public ::testing::Test {
 protected:
  CalculatorDesc() : desc(CalculatorScreenDesc()) {}
  shell::ScreenDesc desc;
};

TEST_F(CalculatorDesc, Window) {
  EXPECT_EQ(desc.name, "form9");
  EXPECT_EQ(desc.caption, "Calculator");
  EXPECT_EQ(desc.place.left, 3768);
  EXPECT_EQ(desc.place.top, 732);
  EXPECT_EQ(desc.place.width, 3828);
  EXPECT_EQ(desc.place.height, 4560);
  EXPECT_EQ(desc.border, shell::Border::FixedSingle);
  EXPECT_EQ(desc.back, shell::kTeal);
  EXPECT_TRUE(desc.keyPreview);
}

TEST_F(CalculatorDesc, ControlsAreUniqueAndInsideTheWindow) {
  std::set<std::pair<std::string_view, int>> seen;
  for (const ControlDesc& c : desc.controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    EXPECT_TRUE(seen.emplace(c.name, c.index).second) << name;
    EXPECT_GE(c.place.left, 0) << name;
    EXPECT_GE(c.place.top, 0) << name;
    EXPECT_LE(c.place.left + c.place.width, desc.place.width) << name;
    EXPECT_LE(c.place.top + c.place.height, desc.place.height) << name;
  }
}

TEST_F(CalculatorDesc, EqualsIsTheOnlyDefaultButton) {
  std::vector<std::string> defaults;
  for (const ControlDesc& c : desc.controls) {
    if (c.defaultButton) defaults.push_back(shell::ControlName(c.name, c.index));
  }
  EXPECT_EQ(defaults, std::vector<std::string>{"Operator(4)"});
  EXPECT_EQ(desc.Find("Operator", 4)->caption, "=");
  EXPECT_EQ(desc.Find("Operator", 4)->place.left, 2052);
}

TEST_F(CalculatorDesc, ArraysCarryTheirIndexAsKey) {
  for (int d = 0; d <= 9; ++d) {
    const ControlDesc* n = desc.Find("Number", d);
    ASSERT_NE(n, nullptr) << d;
    EXPECT_EQ(n->caption, std::string(1, static_cast<char>('0' + d)));
  }
  const char* ops[] = {"/", "+", "*", "-", "="};
  const char* functions[] = {"1/x", "^1/2", "^2", "^3", "- x"};
  for (int i = 0; i <= 4; ++i) {
    ASSERT_NE(desc.Find("Operator", i), nullptr) << i;
    EXPECT_EQ(desc.Find("Operator", i)->caption, ops[i]);
    ASSERT_NE(desc.Find("Command5", i), nullptr) << i;
    EXPECT_EQ(desc.Find("Command5", i)->caption, functions[i]);
  }
}

// The indicator sits inside the display's left end and is drawn above it.
TEST_F(CalculatorDesc, IndicatorInsideDisplayAndAfterIt) {
  const ControlDesc* readout = desc.Find("Readout");
  const ControlDesc* indicator = desc.Find("Label1");
  ASSERT_NE(readout, nullptr);
  ASSERT_NE(indicator, nullptr);
  EXPECT_LT(readout, indicator);
  EXPECT_TRUE(indicator->hidden);
  EXPECT_EQ(indicator->back, shell::kDefaultColor);  // transparent
  EXPECT_GE(indicator->place.left, readout->place.left);
  EXPECT_LE(indicator->place.left + indicator->place.width,
            readout->place.left + readout->place.width);
  EXPECT_EQ(readout->caption, "0.");
  EXPECT_EQ(readout->align, shell::Align::Right);
  EXPECT_TRUE(readout->border);
  EXPECT_EQ(readout->back, shell::kWhite);
}

TEST_F(CalculatorDesc, PiShowsTheGreekLetter) {
  const ControlDesc* pi = desc.Find("Command7");
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(pi->caption, "\xCF\x80");  // U+03C0 in UTF-8
  EXPECT_NE(pi->font.family, "Symbol");
  EXPECT_EQ(pi->accessibleName, "pi");
}

// The buttons are the focusable controls; their order is the tab order,
// which runs through the grid row by row and then the bottom row.
TEST_F(CalculatorDesc, TabOrderFollowsTheGrid) {
  std::vector<const ControlDesc*> buttons;
  for (const ControlDesc& c : desc.controls) {
    if (c.kind == ControlKind::Button) buttons.push_back(&c);
  }
  EXPECT_EQ(buttons.size(), 32u);
  EXPECT_TRUE(std::is_sorted(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
    return std::pair(a->place.top, a->place.left) < std::pair(b->place.top, b->place.left);
  }));
}

// Keys standing over one another would hide one of them, which a key moved
// to a wrong column or row does.
TEST_F(CalculatorDesc, KeysDoNotOverlap) {
  std::vector<const ControlDesc*> buttons;
  for (const ControlDesc& c : desc.controls) {
    if (c.kind == ControlKind::Button) buttons.push_back(&c);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const shell::Rect& a = buttons[i]->place;
      const shell::Rect& b = buttons[j]->place;
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << shell::ControlName(buttons[i]->name, buttons[i]->index) << " and "
                         << shell::ControlName(buttons[j]->name, buttons[j]->index);
    }
  }
}

// The keys are written in the screen's font, bold: a control given no font
// of its own would be drawn regular. "E" and "Copy" are bold italic; pi has
// its own face for the Greek letter.
TEST_F(CalculatorDesc, KeysAreInTheScreensBoldFont) {
  EXPECT_EQ(desc.font.family, "System");
  EXPECT_EQ(desc.font.points, 9.6);
  EXPECT_TRUE(desc.font.bold);
  for (const ControlDesc& c : desc.controls) {
    if (c.name == "Command7" || c.name == "Readout") continue;
    const std::string name = shell::ControlName(c.name, c.index);
    EXPECT_EQ(c.font.family, "System") << name;
    EXPECT_EQ(c.font.points, 9.6) << name;
    EXPECT_TRUE(c.font.bold) << name;
    EXPECT_EQ(c.font.italic, c.name == "Command3" || c.name == "Command2") << name;
  }
}

// Every key of the description is bound: a click on it reaches a handler.
TEST_F(CalculatorScreen, EveryKeyIsBound) {
  const shell::ScreenDesc desc = CalculatorScreenDesc();
  for (const ControlDesc& c : desc.controls) {
    if (c.kind != ControlKind::Button) continue;
    Event e{.kind = EventKind::Click, .control = c.name, .index = c.index};
    EXPECT_TRUE(program.Dispatch(kScreen, e)) << shell::ControlName(c.name, c.index);
  }
}

TEST(CalculatorRegistration, BindingsNameExistingControls) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  RegisterScreens(program);
  EXPECT_NO_THROW(program.Describe(kScreen));
  EXPECT_FALSE(program.IsCreated(kScreen));
}

}  // namespace
}  // namespace calc
