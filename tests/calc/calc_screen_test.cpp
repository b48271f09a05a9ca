// The calculator screen through the program and the in-memory toolkit: the
// events a toolkit would deliver in, the controls, messages, clipboard and
// focus out. What every screen table must hold (names unique, controls inside
// the window, one default button at most, bindings that name controls) is
// checked for this screen too by ScreenTable.HoldsTogether/form9; the
// engine's results by the key sequences of calculator_test.cpp.
#include "calc/calc_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/program.h"
#include "support/calc_support.h"
#include "support/memory_toolkit.h"

namespace calc {
namespace {

using shell::ControlDesc;
using shell::ControlId;
using shell::ControlKind;
using shell::Event;
using shell::EventKind;

constexpr std::string_view kScreen = shell::kCalculatorScreen;

// A place as its left, top, width and height, which a failure prints.
std::tuple<int, int, int, int> Edges(const shell::Rect& r) {
  return {r.left, r.top, r.width, r.height};
}

// A stand-in main menu: the calculator's "OK" goes back to it.
shell::ScreenDef MainMenu() {
  shell::ScreenDef def;
  def.desc.name = shell::kMainMenu;
  def.desc.place = {0, 0, 6000, 6000};
  return def;
}

// The calculator shown on a program of its own, with the stand-in menu.
struct Screen {
  Screen() {
    RegisterScreens(program);
    program.Register(shell::kMainMenu, MainMenu);
    program.ShowScreen(kScreen);
  }

  const ControlDesc* KeyCaptioned(std::string_view caption) const {
    for (const ControlDesc& c : program.Created(kScreen)->controls) {
      if (c.kind == ControlKind::Button && c.caption == caption) return &c;
    }
    return nullptr;
  }
  // Clicks the key captioned `caption`; false when there is none or it is
  // not bound.
  bool ClickKey(std::string_view caption) {
    const ControlDesc* key = KeyCaptioned(caption);
    if (key == nullptr) return false;
    Event e{.kind = EventKind::Click, .control = key->name, .index = key->index};
    return program.Dispatch(kScreen, e);
  }
  // Clicks the keys of `captions`, separated by blanks.
  bool Click(std::string_view captions) {
    for (std::string_view rest = captions; !rest.empty();) {
      const std::size_t end = std::min(rest.find(' '), rest.size());
      if (!ClickKey(rest.substr(0, end))) return false;
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return true;
  }
  // The screen's key preview; true when it took the key.
  bool Type(shell::Key key) {
    Event e{.kind = EventKind::KeyPress, .key = key};
    EXPECT_TRUE(program.Dispatch(kScreen, e));
    return e.consumed;
  }

  std::string Readout() const { return toolkit.Text({kScreen, "Readout"}); }
  bool Indicator() const { return toolkit.ControlVisible({kScreen, "Label1"}); }

  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
};

class CalculatorScreen : public ::testing::Test, protected Screen {};

// ---- Each key does what its caption says ----

// Every key of the keypad by its caption, with the name the engine's tests
// press it by (the caption itself but for the sign change and pi) and the
// control it is.
struct KeypadKey {
  std::string_view caption;
  std::string_view pressed;
  std::string_view control;
};
constexpr KeypadKey kKeypad[] = {
    {"0", "0", "Number(0)"},     {"1", "1", "Number(1)"},       {"2", "2", "Number(2)"},
    {"3", "3", "Number(3)"},     {"4", "4", "Number(4)"},       {"5", "5", "Number(5)"},
    {"6", "6", "Number(6)"},     {"7", "7", "Number(7)"},       {"8", "8", "Number(8)"},
    {"9", "9", "Number(9)"},     {".", ".", "Decimal"},         {"E", "E", "Command3"},
    {"C", "C", "Cancel"},        {"CE", "CE", "CancelEntry"},   {"/", "/", "Operator(0)"},
    {"+", "+", "Operator(1)"},   {"*", "*", "Operator(2)"},     {"-", "-", "Operator(3)"},
    {"=", "=", "Operator(4)"},   {"1/x", "1/x", "Command5(0)"}, {"^1/2", "^1/2", "Command5(1)"},
    {"^2", "^2", "Command5(2)"}, {"^3", "^3", "Command5(3)"},   {"- x", "+/-", "Command5(4)"},
    {"%", "%", "Percent"},       {"\u03C0", "pi", "Command7"},  {"M", "M", "Command9"},
    {"M+", "M+", "Command8"},    {"MR", "MR", "Command10"},     {"MC", "MC", "Command11"},
};

// A click on the key captioned "^2" does what the engine's square key does,
// seen from a state where every key leaves its own trace: the display and
// the indicator after it, then after "3", "=" and after "MR". A caption on
// the wrong key, a key bound to another action or index, and a key missing
// or unbound fail here. (The operator keys all show 11 at first, "M", "M+"
// and "MC" all keep 9, C and CE both show 0: the later looks tell them
// apart.)
TEST(CalculatorKeys, EachDoesWhatItsCaptionSays) {
  constexpr std::string_view kBefore = "5 M C 2 + 9";
  for (const auto& [caption, name, control] : kKeypad) {
    SCOPED_TRACE(std::string(caption));
    Screen screen;
    Calculator engine;
    ASSERT_TRUE(screen.Click(kBefore));
    Press(engine, kBefore);
    ASSERT_TRUE(screen.ClickKey(caption)) << "no key captioned " << caption;
    Press(engine, name);
    EXPECT_EQ(screen.Readout(), engine.display());
    EXPECT_EQ(screen.Indicator(), engine.indicator());
    ASSERT_TRUE(screen.Click("3 ="));
    Press(engine, "3 =");
    EXPECT_EQ(screen.Readout(), engine.display());
    ASSERT_TRUE(screen.Click("MR"));
    Press(engine, "MR");
    EXPECT_EQ(screen.Readout(), engine.display());
    EXPECT_EQ(screen.toolkit.clipboard, "");
  }
}

// "Copy" gives the display to the clipboard and leaves the calculation as
// it was: "3", "=" and "MR" go on as if it had not been pressed.
TEST_F(CalculatorScreen, CopyPutsTheDisplayOnTheClipboardAndChangesNothing) {
  ASSERT_TRUE(Click("5 M C 2 + 9 Copy"));
  EXPECT_EQ(toolkit.clipboard, "9.");
  EXPECT_EQ(Readout(), "9.");
  ASSERT_TRUE(Click("3 ="));
  EXPECT_EQ(Readout(), "95.");
  ASSERT_TRUE(Click("MR"));
  EXPECT_EQ(Readout(), "5.");
}

// No key the test does not know, so that each is checked above, and each is
// the control of its name; "OK" and "Copy" by the tests of their own.
TEST_F(CalculatorScreen, EveryKeyIsOnTheKeypad) {
  for (const ControlDesc& c : program.Created(kScreen)->controls) {
    if (c.kind != ControlKind::Button || c.caption == "OK" || c.caption == "Copy") continue;
    const std::string name = shell::ControlName(c.name, c.index);
    EXPECT_TRUE(std::ranges::count(kKeypad, c.caption, &KeypadKey::caption) == 1)
        << name << " \"" << c.caption << "\"";
    const auto key = std::ranges::find(kKeypad, c.caption, &KeypadKey::caption);
    if (key != std::ranges::end(kKeypad)) {
      EXPECT_EQ(name, key->control) << c.caption;
    }
  }
}

// ---- The screen around the engine ----

// The Load handler: a fault there shows a stale display or indicator.
TEST_F(CalculatorScreen, OpensWithZeroAndNoIndicator) {
  EXPECT_TRUE(toolkit.IsVisible(kScreen));
  EXPECT_EQ(Readout(), "0.");
  EXPECT_FALSE(Indicator());
}

// The engine's messages reach the toolkit's modal box as they are: text,
// caption and style each in its place (the engine's tests check what they
// are for either message).
TEST_F(CalculatorScreen, MessagesGoToTheMessageBox) {
  ASSERT_TRUE(Click("8 / 0 ="));
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, kDivideByZeroText);
  EXPECT_EQ(toolkit.messages[0].caption, kDivideByZeroCaption);
  EXPECT_EQ(toolkit.messages[0].style, shell::MessageStyle::Exclamation);
  EXPECT_EQ(Readout(), "8.");
}

// The key preview moves the focus to "=" first, so that the default button
// stays with "=" whatever key was typed.
TEST_F(CalculatorScreen, EveryKeyMovesTheFocusToEquals) {
  const ControlId equals{kScreen, "Operator", kEquals};
  for (shell::Key key : {shell::CharacterKey('3'), shell::CharacterKey('a'), shell::Key::Backspace,
                         shell::Key::Enter}) {
    toolkit.SetFocus({kScreen, "Number", 7});
    Type(key);
    EXPECT_EQ(toolkit.focus, equals) << "key " << static_cast<int>(key);
  }
}

// A key the calculator acts on is consumed, Enter among them, so that neither
// the focused key nor the default button acts on it a second time; every
// other key reaches the focused control.
TEST_F(CalculatorScreen, KeysThatActAreConsumed) {
  for (char key : std::string_view("12.5*2")) EXPECT_TRUE(Type(shell::CharacterKey(key))) << key;
  EXPECT_EQ(Readout(), "2.");
  EXPECT_TRUE(Type(shell::Key::Enter));
  EXPECT_EQ(Readout(), "25.");
  for (char key : std::string_view("aC ")) EXPECT_FALSE(Type(shell::CharacterKey(key))) << key;
  EXPECT_FALSE(Type(shell::Key::Backspace));
  EXPECT_EQ(Readout(), "25.");
}

// "OK" only hides the screen: reopened, it is the same screen with the same
// engine, display, pending operation and memory.
TEST_F(CalculatorScreen, OkReturnsToMenuAndReopeningKeepsState) {
  ASSERT_TRUE(Click("5 M C 2 + 3 OK"));
  EXPECT_FALSE(toolkit.IsVisible(kScreen));
  EXPECT_TRUE(toolkit.IsVisible(shell::kMainMenu));

  program.HideScreen(shell::kMainMenu);
  program.ShowScreen(kScreen);
  EXPECT_EQ(toolkit.CreateCount(kScreen), 1);
  EXPECT_EQ(Readout(), "3.");
  EXPECT_TRUE(Indicator());
  ASSERT_TRUE(Click("="));
  EXPECT_EQ(Readout(), "5.");
  ASSERT_TRUE(Click("MR"));
  EXPECT_EQ(Readout(), "5.");
}

// ---- The screen description ----

class CalculatorDesc : public ::testing::Test {
 protected:
  CalculatorDesc() {
    shell::MemoryToolkit toolkit;
    shell::Program program(toolkit);
    RegisterScreens(program);
    desc = program.Describe(kScreen).desc;
  }
  std::vector<const ControlDesc*> Keys() const {
    std::vector<const ControlDesc*> keys;
    for (const ControlDesc& c : desc.controls) {
      if (c.kind == ControlKind::Button) keys.push_back(&c);
    }
    return keys;
  }
  shell::ScreenDesc desc;
};

// The window as described. No behaviour shows these: a digit mistyped here
// puts the calculator elsewhere or makes it sizeable, and without the key
// preview the keyboard would reach only the focused key.
TEST_F(CalculatorDesc, Window) {
  EXPECT_EQ(desc.caption, "Calculator");
  EXPECT_EQ(desc.place.left, 3768);
  EXPECT_EQ(desc.place.top, 732);
  EXPECT_EQ(desc.place.width, 3828);
  EXPECT_EQ(desc.place.height, 4560);
  EXPECT_EQ(desc.border, shell::Border::FixedSingle);
  EXPECT_EQ(desc.back, shell::kTeal);
  EXPECT_TRUE(desc.keyPreview);
  EXPECT_EQ(desc.closeControl, "command1");
  EXPECT_EQ(desc.Find("command1")->caption, "OK");
  EXPECT_EQ(desc.Find("Command2")->caption, "Copy");
}

// Enter presses "=" and nothing else when the key preview does not take it
// first; "=" stands 12 twips right of its column, as described.
TEST_F(CalculatorDesc, EqualsIsTheDefaultButton) {
  std::vector<std::string> defaults;
  for (const ControlDesc* c : Keys()) {
    if (c->defaultButton) defaults.push_back(shell::ControlName(c->name, c->index));
  }
  EXPECT_EQ(defaults, std::vector<std::string>{"Operator(4)"});
  EXPECT_EQ(desc.Find("Operator", kEquals)->place.left, 2052);
}

// The indicator sits inside the display's left end and comes after it, so
// that it is drawn above it; the display is a white, bordered, right-aligned
// box within the window that starts at "0.". (The screen tables' test sees
// only a label's left edge.)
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
  EXPECT_LE(readout->place.left + readout->place.width, desc.place.width);
  EXPECT_EQ(readout->caption, "0.");
  EXPECT_EQ(readout->align, shell::Align::Right);
  EXPECT_TRUE(readout->border);
  EXPECT_EQ(readout->back, shell::kWhite);
  EXPECT_EQ(readout->fore, shell::kBlack);
  EXPECT_EQ(readout->font.family, "MS Sans Serif");
  EXPECT_EQ(readout->font.points, 12);
  EXPECT_TRUE(readout->font.bold);
  EXPECT_EQ(Edges(readout->place), Edges({120, 108, 3612, 372}));
  EXPECT_EQ(indicator->caption, "M");
  EXPECT_EQ(indicator->fore, 0x000000C0u);  // dark red
  EXPECT_EQ(indicator->accessibleName, "Memory indicator");
  EXPECT_EQ(Edges(indicator->place), Edges({156, 108, 372, 372}));
}

// Pi's caption is the Greek letter itself (checked above), in a face that has
// it rather than through a Symbol font, and a screen reader says "pi".
TEST_F(CalculatorDesc, PiIsNamedForScreenReaders) {
  const ControlDesc* pi = desc.Find("Command7");
  ASSERT_NE(pi, nullptr);
  EXPECT_NE(pi->font.family, "Symbol");
  EXPECT_EQ(pi->font.family, "Times New Roman");
  EXPECT_EQ(pi->font.points, 16.2);
  EXPECT_EQ(pi->accessibleName, "pi");
}

// Where each key stands: the grid's six columns and five rows of keys 480
// twips square, "0" two columns wide, "=" 12 twips right of its column, and
// the bottom row of wider keys. The tab order and overlap tests see a key
// moved out of its row or column, not a whole column, row or size moved.
TEST_F(CalculatorDesc, KeysStandWhereTheGridPutsThem) {
  constexpr int kLeft[] = {120, 720, 1320, 2040, 2640, 3240};
  constexpr int kTop[] = {600, 1200, 1800, 2400, 3000};
  // clang-format off
  constexpr std::string_view kGrid[][6] = {
      {"7", "8", "9", "C", "CE", "1/x"},
      {"4", "5", "6", "+", "-", "^1/2"},
      {"1", "2", "3", "*", "/", "^2"},
      {"0", "", ".", "=", "%", "^3"},
      {"- x", "\u03C0", "M", "M+", "MR", "MC"},
  };
  // clang-format on
  auto captioned = [this](std::string_view text) -> const ControlDesc* {
    for (const ControlDesc* c : Keys()) {
      if (c->caption == text) return c;
    }
    return nullptr;
  };
  for (std::size_t row = 0; row < std::size(kGrid); ++row) {
    for (std::size_t col = 0; col < std::size(kLeft); ++col) {
      const std::string_view text = kGrid[row][col];
      if (text.empty()) continue;
      const ControlDesc* key = captioned(text);
      ASSERT_NE(key, nullptr) << text;
      shell::Rect want{kLeft[col], kTop[row], 480, 480};
      if (text == "0") want.width = 1080;
      if (text == "=") want.left = 2052;
      EXPECT_EQ(Edges(key->place), Edges(want)) << text;
    }
  }
  const std::pair<std::string_view, shell::Rect> kBottomRow[] = {
      {"E", {144, 3840, 852, 372}},
      {"OK", {1560, 3840, 732, 372}},
      {"Copy", {2880, 3840, 852, 372}},
  };
  for (const auto& [text, place] : kBottomRow) {
    const ControlDesc* key = captioned(text);
    ASSERT_NE(key, nullptr) << text;
    EXPECT_EQ(Edges(key->place), Edges(place)) << text;
  }
}

// The keys' order is the tab order: row by row through the grid, then the
// bottom row. A key row moved in the table fails here.
TEST_F(CalculatorDesc, TabOrderFollowsTheGrid) {
  const std::vector<const ControlDesc*> keys = Keys();
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](auto* a, auto* b) {
    return std::pair(a->place.top, a->place.left) < std::pair(b->place.top, b->place.left);
  }));
}

// Keys standing over one another would hide one of them, which a key moved
// to a wrong column or row does.
TEST_F(CalculatorDesc, KeysDoNotOverlap) {
  const std::vector<const ControlDesc*> keys = Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      const shell::Rect& a = keys[i]->place;
      const shell::Rect& b = keys[j]->place;
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << shell::ControlName(keys[i]->name, keys[i]->index) << " and "
                         << shell::ControlName(keys[j]->name, keys[j]->index);
    }
  }
}

// The keys and the indicator are written in the screen's font, bold: a
// control given no font of its own would be drawn regular. "E" and "Copy"
// are bold italic; pi has its own face for the Greek letter.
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
    EXPECT_EQ(c.font.italic, c.caption == "E" || c.caption == "Copy") << name;
  }
}

}  // namespace
}  // namespace calc
