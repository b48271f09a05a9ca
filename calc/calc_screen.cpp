#include "calc/calc_screen.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "calc/calculator.h"

namespace calc {

namespace {

using shell::Align;
using shell::Binding;
using shell::ControlDesc;
using shell::ControlKind;
using shell::Event;
using shell::EventKind;
using shell::Font;
using shell::Program;
using shell::Rect;

constexpr std::string_view kReadout = "Readout";
constexpr std::string_view kIndicator = "Label1";
constexpr std::string_view kNumber = "Number";
constexpr std::string_view kOperator = "Operator";
constexpr std::string_view kFunction = "Command5";
constexpr std::string_view kOk = "command1";  // back to the main menu

// The screen's font, which every key but pi, "E" and "Copy" is written in.
// A control is given its font in full: one left empty would be regular.
constexpr Font kScreenFont{.family = "System", .points = 9.6, .bold = true};
constexpr Font kItalic{.family = "System", .points = 9.6, .bold = true, .italic = true};
// The Greek letter itself, in a face that has it.
constexpr Font kPiFont{.family = "Times New Roman", .points = 16.2};

// The grid: six columns, five rows of 480 by 480 twips, and the bottom row
// of wider keys, 372 high.
constexpr int kCol[] = {120, 720, 1320, 2040, 2640, 3240};
constexpr int kRow[] = {600, 1200, 1800, 2400, 3000};
constexpr int kKey = 480;
constexpr int kBottomTop = 3840;
constexpr int kBottomHeight = 372;

constexpr Rect Grid(int col, int row, int width = kKey) {
  return {kCol[col], kRow[row], width, kKey};
}
constexpr Rect Bottom(int left, int width) { return {left, kBottomTop, width, kBottomHeight}; }

// Mirrors the engine onto the screen: the display and the "M" indicator.
void Show(Program& program, const Calculator& calculator) {
  program.SetText(shell::kCalculatorScreen, kReadout, calculator.display());
  program.SetVisible(shell::kCalculatorScreen, kIndicator, -1, calculator.indicator());
}

// What a click on a key does. The engine's keys are its members: those of
// the digit, operator and function arrays take the index of the key pressed,
// the others nothing. "Copy" hands the display to the clipboard; "OK" hides
// the calculator and shows the screen it names.
using Press = void (Calculator::*)();
using PressIndex = void (Calculator::*)(int index);
struct CopyToClipboard {
  friend bool operator==(CopyToClipboard, CopyToClipboard) = default;
};
struct BackTo {
  std::string_view screen;
  friend bool operator==(BackTo, BackTo) = default;
};
using Action = std::variant<Press, PressIndex, CopyToClipboard, BackTo>;

struct Key {
  std::string_view name;
  int index = -1;  // within its array; -1 for a key of its own
  std::string_view caption;
  Rect place;
  Action action;
  Font font = kScreenFont;
  bool defaultButton = false;  // Enter presses it
  std::string_view accessibleName{};
};

// The keypad, row by row: also the tab order.
// clang-format off
constexpr Key kKeys[] = {
  {.name = kNumber,       .index = 7,           .caption = "7",      .place = Grid(0, 0),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 8,           .caption = "8",      .place = Grid(1, 0),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 9,           .caption = "9",      .place = Grid(2, 0),                  .action = &Calculator::Digit},
  {.name = "Cancel",                            .caption = "C",      .place = Grid(3, 0),                  .action = &Calculator::Clear},
  {.name = "CancelEntry",                       .caption = "CE",     .place = Grid(4, 0),                  .action = &Calculator::ClearEntry},
  {.name = kFunction,     .index = kReciprocal, .caption = "1/x",    .place = Grid(5, 0),                  .action = &Calculator::Function},

  {.name = kNumber,       .index = 4,           .caption = "4",      .place = Grid(0, 1),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 5,           .caption = "5",      .place = Grid(1, 1),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 6,           .caption = "6",      .place = Grid(2, 1),                  .action = &Calculator::Digit},
  {.name = kOperator,     .index = kAdd,        .caption = "+",      .place = Grid(3, 1),                  .action = &Calculator::Operator},
  {.name = kOperator,     .index = kSubtract,   .caption = "-",      .place = Grid(4, 1),                  .action = &Calculator::Operator},
  {.name = kFunction,     .index = kSquareRoot, .caption = "^1/2",   .place = Grid(5, 1),                  .action = &Calculator::Function},

  {.name = kNumber,       .index = 1,           .caption = "1",      .place = Grid(0, 2),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 2,           .caption = "2",      .place = Grid(1, 2),                  .action = &Calculator::Digit},
  {.name = kNumber,       .index = 3,           .caption = "3",      .place = Grid(2, 2),                  .action = &Calculator::Digit},
  {.name = kOperator,     .index = kMultiply,   .caption = "*",      .place = Grid(3, 2),                  .action = &Calculator::Operator},
  {.name = kOperator,     .index = kDivide,     .caption = "/",      .place = Grid(4, 2),                  .action = &Calculator::Operator},
  {.name = kFunction,     .index = kSquare,     .caption = "^2",     .place = Grid(5, 2),                  .action = &Calculator::Function},

  {.name = kNumber,       .index = 0,           .caption = "0",      .place = Grid(0, 3, 1080),            .action = &Calculator::Digit},  // two columns wide
  {.name = "Decimal",                           .caption = ".",      .place = Grid(2, 3),                  .action = &Calculator::Point},
  {.name = kOperator,     .index = kEquals,     .caption = "=",      .place = {2052, kRow[3], kKey, kKey}, .action = &Calculator::Operator, .defaultButton = true},
  {.name = "Percent",                           .caption = "%",      .place = Grid(4, 3),                  .action = &Calculator::Percent},
  {.name = kFunction,     .index = kCube,       .caption = "^3",     .place = Grid(5, 3),                  .action = &Calculator::Function},

  {.name = kFunction,     .index = kSignChange, .caption = "- x",    .place = Grid(0, 4),                  .action = &Calculator::Function},
  {.name = "Command7",                          .caption = "\u03C0", .place = Grid(1, 4),                  .action = &Calculator::Pi, .font = kPiFont, .accessibleName = "pi"},
  {.name = "Command9",                          .caption = "M",      .place = Grid(2, 4),                  .action = &Calculator::MemoryStore},
  {.name = "Command8",                          .caption = "M+",     .place = Grid(3, 4),                  .action = &Calculator::MemoryAdd},
  {.name = "Command10",                         .caption = "MR",     .place = Grid(4, 4),                  .action = &Calculator::MemoryRecall},
  {.name = "Command11",                         .caption = "MC",     .place = Grid(5, 4),                  .action = &Calculator::MemoryClear},

  {.name = "Command3",                          .caption = "E",      .place = Bottom(144, 852),            .action = &Calculator::Exponent, .font = kItalic},
  {.name = kOk,                                 .caption = "OK",     .place = Bottom(1560, 732),           .action = BackTo{shell::kMainMenu}},
  {.name = "Command2",                          .caption = "Copy",   .place = Bottom(2880, 852),           .action = CopyToClipboard{}, .font = kItalic},
};
// clang-format on

ControlDesc Readout() {
  ControlDesc c = shell::Label(kReadout, "0.", {120, 108, 3612, 372});
  c.font = {.family = "MS Sans Serif", .points = 12, .bold = true};
  c.fore = shell::kBlack;
  c.back = shell::kWhite;
  c.border = true;
  c.align = Align::Right;
  // No fixed name: a screen reader announces the display's text, the result.
  return c;
}

ControlDesc Indicator() {
  ControlDesc c = shell::Label(kIndicator, "M", {156, 108, 372, 372}, kScreenFont);
  c.fore = 0x000000C0u;           // dark red
  c.back = shell::kDefaultColor;  // transparent
  c.hidden = true;
  c.accessibleName = "Memory indicator";
  return c;
}

// The window, the display and the indicator; the keys follow them.
shell::ScreenDesc Window() {
  return {.name = shell::kCalculatorScreen,
          .caption = "Calculator",
          .place = {3768, 732, 3828, 4560},
          .border = shell::Border::FixedSingle,
          .back = shell::kTeal,
          .keyPreview = true,
          .font = kScreenFont,
          .closeControl = kOk,
          // The indicator after the display, so that it is drawn above its
          // left end.
          .controls = {Readout(), Indicator()}};
}

// The first showing: the engine in its first-load state, its messages shown
// as modal boxes.
Binding Load(const std::shared_ptr<Calculator>& calculator) {
  return {.kind = EventKind::Load, .handler = [calculator](Program& program, Event&) {
            calculator->Reset();
            // Modal: the step goes on when the user has closed the box.
            calculator->SetMessageSink([&program](std::string_view text, std::string_view caption,
                                                  shell::MessageStyle style) {
              program.MessageBox(text, caption, style);
            });
            Show(program, *calculator);
          }};
}

// The key preview: the screen's keys typed on the keyboard.
Binding Keyboard(const std::shared_ptr<Calculator>& calculator) {
  return {.kind = EventKind::KeyPress, .handler = [calculator](Program& program, Event& event) {
            // Every key first moves the focus to "=", which Enter presses.
            program.SetFocus(shell::kCalculatorScreen, kOperator, kEquals);
            if (calculator->KeyPress(event.key)) {
              // The key is taken here, so the focused control and the default
              // button never act on it as well: Enter is one "=".
              event.consumed = true;
              Show(program, *calculator);
            }
          }};
}

ControlDesc KeyButton(const Key& k) {
  return {.kind = ControlKind::Button,
          .name = k.name,
          .index = k.index,
          .caption = k.caption,
          .place = k.place,
          .font = k.font,
          .defaultButton = k.defaultButton,
          .accessibleName = std::string(k.accessibleName)};
}

// The click binding of a key, which for an array is its every key's: the
// action on the screen's engine, then the display and the indicator shown.
Binding Bind(const Key& key, const std::shared_ptr<Calculator>& calculator) {
  if (const BackTo* back = std::get_if<BackTo>(&key.action)) {
    return shell::Navigate(key.name, shell::kCalculatorScreen, back->screen);
  }
  return {.control = key.name,
          .kind = EventKind::Click,
          .handler = [calculator, action = key.action](Program& program, Event& event) {
            Calculator& c = *calculator;
            if (const Press* press = std::get_if<Press>(&action)) std::invoke(*press, c);
            if (const PressIndex* press = std::get_if<PressIndex>(&action)) {
              std::invoke(*press, c, event.index);
            }
            if (std::holds_alternative<CopyToClipboard>(action)) program.SetClipboard(c.Copy());
            Show(program, c);
          }};
}

shell::ScreenDef MakeScreen() {
  // One engine per created screen, shared by its handlers; it lives as long
  // as the screen, which is never destroyed.
  auto calculator = std::make_shared<Calculator>();
  shell::ScreenDef def{.desc = Window(), .bindings = {Load(calculator), Keyboard(calculator)}};
  for (const Key& k : kKeys) {
    def.desc.controls.push_back(KeyButton(k));
    // An array shares one handler, bound at its first key; every key of it
    // names the array's action.
    const Key& first = *std::ranges::find(kKeys, k.name, &Key::name);
    if (k.action != first.action) {
      throw std::logic_error("calculator key " + shell::ControlName(k.name, k.index) +
                             " names another action than its array");
    }
    if (&k == &first) def.bindings.push_back(Bind(k, calculator));
  }
  return def;
}

}  // namespace

void RegisterScreens(shell::Program& program) {
  program.Register(shell::kCalculatorScreen, MakeScreen);
}

}  // namespace calc
