#include "calc/calc_screen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// What a key does, given the index of the key pressed. The screen shows the
// display and the indicator after every key.
using Action = void (*)(Program&, Calculator&, int index);

void Digit(Program&, Calculator& c, int i) { c.Digit(i); }
void Point(Program&, Calculator& c, int) { c.Point(); }
void Exponent(Program&, Calculator& c, int) { c.Exponent(); }
void Clear(Program&, Calculator& c, int) { c.Clear(); }
void ClearEntry(Program&, Calculator& c, int) { c.ClearEntry(); }
void Operator(Program&, Calculator& c, int i) { c.Operator(i); }
void Function(Program&, Calculator& c, int i) { c.Function(i); }
void Percent(Program&, Calculator& c, int) { c.Percent(); }
void Pi(Program&, Calculator& c, int) { c.Pi(); }
void MemoryStore(Program&, Calculator& c, int) { c.MemoryStore(); }
void MemoryAdd(Program&, Calculator& c, int) { c.MemoryAdd(); }
void MemoryRecall(Program&, Calculator& c, int) { c.MemoryRecall(); }
void MemoryClear(Program&, Calculator& c, int) { c.MemoryClear(); }
void CopyDisplay(Program& p, Calculator& c, int) { p.SetClipboard(c.Copy()); }
void BackToMenu(Program& p, Calculator&, int) {
  p.HideScreen(shell::kCalculatorScreen);
  p.ShowScreen(shell::kMainMenu);
}

// The screens a key's action hides or shows.
std::vector<std::string_view> Targets(Action action) {
  if (action == BackToMenu) return {shell::kCalculatorScreen, shell::kMainMenu};
  return {};
}

struct Key {
  std::string_view name;
  int index = -1;  // within its array; -1 for a key of its own
  std::string_view caption;
  Rect place;
  Action action = nullptr;
  Font font = kScreenFont;
  bool defaultButton = false;  // Enter presses it
  std::string_view accessibleName{};
};

// The keypad, row by row: also the tab order.
// clang-format off
const Key kKeys[] = {
  {.name = kNumber,       .index = 7,            .caption = "7",    .place = Grid(0, 0), .action = Digit},
  {.name = kNumber,       .index = 8,            .caption = "8",    .place = Grid(1, 0), .action = Digit},
  {.name = kNumber,       .index = 9,            .caption = "9",    .place = Grid(2, 0), .action = Digit},
  {.name = "Cancel",                             .caption = "C",    .place = Grid(3, 0), .action = Clear},
  {.name = "CancelEntry",                        .caption = "CE",   .place = Grid(4, 0), .action = ClearEntry},
  {.name = kFunction,     .index = kReciprocal,  .caption = "1/x",  .place = Grid(5, 0), .action = Function},

  {.name = kNumber,       .index = 4,            .caption = "4",    .place = Grid(0, 1), .action = Digit},
  {.name = kNumber,       .index = 5,            .caption = "5",    .place = Grid(1, 1), .action = Digit},
  {.name = kNumber,       .index = 6,            .caption = "6",    .place = Grid(2, 1), .action = Digit},
  {.name = kOperator,     .index = kAdd,         .caption = "+",    .place = Grid(3, 1), .action = Operator},
  {.name = kOperator,     .index = kSubtract,    .caption = "-",    .place = Grid(4, 1), .action = Operator},
  {.name = kFunction,     .index = kSquareRoot,  .caption = "^1/2", .place = Grid(5, 1), .action = Function},

  {.name = kNumber,       .index = 1,            .caption = "1",    .place = Grid(0, 2), .action = Digit},
  {.name = kNumber,       .index = 2,            .caption = "2",    .place = Grid(1, 2), .action = Digit},
  {.name = kNumber,       .index = 3,            .caption = "3",    .place = Grid(2, 2), .action = Digit},
  {.name = kOperator,     .index = kMultiply,    .caption = "*",    .place = Grid(3, 2), .action = Operator},
  {.name = kOperator,     .index = kDivide,      .caption = "/",    .place = Grid(4, 2), .action = Operator},
  {.name = kFunction,     .index = kSquare,      .caption = "^2",   .place = Grid(5, 2), .action = Function},

  {.name = kNumber,       .index = 0,            .caption = "0",    .place = Grid(0, 3, 1080), .action = Digit},  // two columns wide
  {.name = "Decimal",                            .caption = ".",    .place = Grid(2, 3), .action = Point},
  {.name = kOperator,     .index = kEquals,      .caption = "=",    .place = {2052, kRow[3], kKey, kKey}, .action = Operator,
   .defaultButton = true},
  {.name = "Percent",                            .caption = "%",    .place = Grid(4, 3), .action = Percent},
  {.name = kFunction,     .index = kCube,        .caption = "^3",   .place = Grid(5, 3), .action = Function},

  {.name = kFunction,     .index = kSignChange,  .caption = "- x",  .place = Grid(0, 4), .action = Function},
  {.name = "Command7",                           .caption = "\u03C0", .place = Grid(1, 4), .action = Pi,
   .font = kPiFont, .accessibleName = "pi"},
  {.name = "Command9",                           .caption = "M",    .place = Grid(2, 4), .action = MemoryStore},
  {.name = "Command8",                           .caption = "M+",   .place = Grid(3, 4), .action = MemoryAdd},
  {.name = "Command10",                          .caption = "MR",   .place = Grid(4, 4), .action = MemoryRecall},
  {.name = "Command11",                          .caption = "MC",   .place = Grid(5, 4), .action = MemoryClear},

  {.name = "Command3",                           .caption = "E",    .place = Bottom(144, 852),  .action = Exponent, .font = kItalic},
  {.name = "command1",                           .caption = "OK",   .place = Bottom(1560, 732), .action = BackToMenu},
  {.name = "Command2",                           .caption = "Copy", .place = Bottom(2880, 852), .action = CopyDisplay, .font = kItalic},
};
// clang-format on

// The key a click names, or nullptr.
const Key* FindKey(std::string_view name, int index) {
  for (const Key& k : kKeys) {
    if (k.name == name && k.index == index) return &k;
  }
  return nullptr;
}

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
  c.fore = 0x000000C0u;          // dark red
  c.back = shell::kDefaultColor;  // transparent
  c.hidden = true;
  c.accessibleName = "Memory indicator";
  return c;
}

shell::ScreenDef MakeScreen() {
  // One engine per created screen, shared by its handlers; it lives as long
  // as the screen, which is never destroyed.
  auto calculator = std::make_shared<Calculator>();

  shell::ScreenDef def;
  def.desc = {.name = shell::kCalculatorScreen,
              .caption = "Calculator",
              .place = {3768, 732, 3828, 4560},
              .border = shell::Border::FixedSingle,
              .back = shell::kTeal,
              .keyPreview = true,
              .font = kScreenFont,
              .closeControl = "command1",
              // The indicator after the display, so that it is drawn above
              // its left end.
              .controls = {Readout(), Indicator()}};
  def.bindings = {
      {.control = {},
       .kind = EventKind::Load,
       .handler =
           [calculator](Program& program, Event&) {
             calculator->Reset();
             // Modal: the step goes on when the user has closed the box.
             calculator->SetMessageSink(
                 [&program](std::string_view text, std::string_view caption, int style) {
                   program.MessageBox(text, caption, style);
                 });
             Show(program, *calculator);
           }},
      {.control = {},
       .kind = EventKind::KeyPress,
       .handler =
           [calculator](Program& program, Event& event) {
             // Every key first moves the focus to "=", which Enter presses.
             program.SetFocus(shell::kCalculatorScreen, kOperator, kEquals);
             if (calculator->KeyPress(event.key)) {
               // The key is taken here, so the focused control and the
               // default button never act on it as well: Enter is one "=".
               event.consumed = true;
               Show(program, *calculator);
             }
           }},
  };

  for (const Key& k : kKeys) {
    def.desc.controls.push_back({.kind = ControlKind::Button,
                                 .name = k.name,
                                 .index = k.index,
                                 .caption = k.caption,
                                 .place = k.place,
                                 .font = k.font,
                                 .defaultButton = k.defaultButton,
                                 .accessibleName = std::string(k.accessibleName)});
    const bool bound = std::ranges::any_of(
        def.bindings, [&k](const Binding& b) { return b.control == k.name; });
    if (bound) continue;
    def.bindings.push_back({.control = k.name,
                            .kind = EventKind::Click,
                            .handler =
                                [calculator](Program& program, Event& event) {
                                  const Key* key = FindKey(event.control, event.index);
                                  if (key == nullptr) return;
                                  key->action(program, *calculator, event.index);
                                  Show(program, *calculator);
                                },
                            .targets = Targets(k.action)});
  }
  return def;
}

}  // namespace

shell::ScreenDesc CalculatorScreenDesc() { return MakeScreen().desc; }

void RegisterScreens(shell::Program& program) {
  program.Register(shell::kCalculatorScreen, MakeScreen);
}

}  // namespace calc
