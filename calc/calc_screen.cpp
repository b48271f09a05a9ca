#include "calc/calc_screen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "shell/toolkit.h"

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

static_assert(kDivideByZeroStyle == shell::kMessageExclamation);
static_assert(kNegativeRootStyle == shell::kMessageOkOnly);

constexpr std::string_view kReadout = "Readout";
constexpr std::string_view kIndicator = "Label1";
constexpr std::string_view kNumber = "Number";
constexpr std::string_view kOperator = "Operator";
constexpr std::string_view kFunction = "Command5";
constexpr std::string_view kOk = "command1";
constexpr std::string_view kCopy = "Command2";

// The grid: six columns, five rows of 480 by 480 twips.
constexpr int kCol[] = {120, 720, 1320, 2040, 2640, 3240};
constexpr int kRow[] = {600, 1200, 1800, 2400, 3000};
constexpr int kKey = 480;
constexpr int kBottomTop = 3840;
constexpr int kBottomHeight = 372;

constexpr Font kItalic{.family = "System", .points = 9.6, .bold = true, .italic = true};

ControlDesc Key(std::string_view name, int index, std::string_view caption, int left, int top,
                int width = kKey, int height = kKey) {
  ControlDesc c = shell::Button(name, caption, {left, top, width, height});
  c.index = index;
  return c;
}

ControlDesc Number(int digit, int left, int top, int width = kKey) {
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4",
                                                 "5", "6", "7", "8", "9"};
  return Key(kNumber, digit, kDigits[digit], left, top, width);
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
  ControlDesc c = shell::Label(kIndicator, "M", {156, 108, 372, 372});
  c.fore = 0x000000C0u;          // dark red
  c.back = shell::kDefaultColor;  // transparent
  c.hidden = true;
  c.accessibleName = "Memory indicator";
  return c;
}

ControlDesc WithFont(ControlDesc c, Font font) {
  c.font = font;
  return c;
}

}  // namespace

shell::ScreenDesc CalculatorScreenDesc() {
  std::vector<ControlDesc> controls = {
      Readout(),
      Indicator(),  // after the display, so that it is drawn above its left end

      // The grid, row by row: also the tab order.
      Number(7, kCol[0], kRow[0]),
      Number(8, kCol[1], kRow[0]),
      Number(9, kCol[2], kRow[0]),
      Key("Cancel", -1, "C", kCol[3], kRow[0]),
      Key("CancelEntry", -1, "CE", kCol[4], kRow[0]),
      Key(kFunction, kReciprocal, "1/x", kCol[5], kRow[0]),

      Number(4, kCol[0], kRow[1]),
      Number(5, kCol[1], kRow[1]),
      Number(6, kCol[2], kRow[1]),
      Key(kOperator, kAdd, "+", kCol[3], kRow[1]),
      Key(kOperator, kSubtract, "-", kCol[4], kRow[1]),
      Key(kFunction, kSquareRoot, "^1/2", kCol[5], kRow[1]),

      Number(1, kCol[0], kRow[2]),
      Number(2, kCol[1], kRow[2]),
      Number(3, kCol[2], kRow[2]),
      Key(kOperator, kMultiply, "*", kCol[3], kRow[2]),
      Key(kOperator, kDivide, "/", kCol[4], kRow[2]),
      Key(kFunction, kSquare, "^2", kCol[5], kRow[2]),

      Number(0, kCol[0], kRow[3], 1080),  // two columns wide
      Key("Decimal", -1, ".", kCol[2], kRow[3]),
      Key(kOperator, kEquals, "=", 2052, kRow[3]),
      Key("Percent", -1, "%", kCol[4], kRow[3]),
      Key(kFunction, kCube, "^3", kCol[5], kRow[3]),

      Key(kFunction, kSignChange, "- x", kCol[0], kRow[4]),
      // The Greek letter itself, in a face that has it.
      WithFont(Key("Command7", -1, "\u03C0", kCol[1], kRow[4]),
               {.family = "Times New Roman", .points = 16.2}),
      Key("Command9", -1, "M", kCol[2], kRow[4]),
      Key("Command8", -1, "M+", kCol[3], kRow[4]),
      Key("Command10", -1, "MR", kCol[4], kRow[4]),
      Key("Command11", -1, "MC", kCol[5], kRow[4]),

      // The bottom row.
      WithFont(Key("Command3", -1, "E", 144, kBottomTop, 852, kBottomHeight), kItalic),
      Key(kOk, -1, "OK", 1560, kBottomTop, 732, kBottomHeight),
      WithFont(Key(kCopy, -1, "Copy", 2880, kBottomTop, 852, kBottomHeight), kItalic),
  };
  for (ControlDesc& c : controls) {
    if (c.name == kOperator && c.index == kEquals) c.defaultButton = true;  // Enter presses it
    if (c.name == "Command7") c.accessibleName = "pi";
  }

  return {.name = kCalculatorScreen,
          .caption = "Calculator",
          .place = {3768, 732, 3828, 4560},
          .border = shell::Border::FixedSingle,
          .back = shell::kTeal,
          .keyPreview = true,
          .font = {.family = "System", .points = 9.6, .bold = true},
          .closeControl = kOk,
          .controls = std::move(controls)};
}

namespace {

// Mirrors the engine onto the screen: the display and the "M" indicator.
void Show(Program& program, const Calculator& calculator) {
  program.SetText(kCalculatorScreen, kReadout, calculator.display());
  program.SetVisible(kCalculatorScreen, kIndicator, -1, calculator.indicator());
}

shell::ScreenDef MakeScreen() {
  // One engine per created screen, shared by its handlers; it lives as long
  // as the screen, which is never destroyed.
  auto calculator = std::make_shared<Calculator>();

  // A button that runs one key of the engine and shows the result.
  auto key = [calculator](std::string_view control, auto action) {
    return Binding{.control = control,
                   .kind = EventKind::Click,
                   .handler = [calculator, action](Program& program, Event& event) {
                     action(*calculator, event.index);
                     Show(program, *calculator);
                   }};
  };

  std::vector<Binding> bindings = {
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
             program.SetFocus(kCalculatorScreen, kOperator, kEquals);
             if (calculator->KeyPress(event.key)) {
               // The key is taken here, so the focused control and the
               // default button never act on it as well: Enter is one "=".
               event.consumed = true;
               Show(program, *calculator);
             }
           }},
      key(kNumber, [](Calculator& c, int i) { c.Digit(i); }),
      key("Decimal", [](Calculator& c, int) { c.Point(); }),
      key("Command3", [](Calculator& c, int) { c.Exponent(); }),
      key("Cancel", [](Calculator& c, int) { c.Clear(); }),
      key("CancelEntry", [](Calculator& c, int) { c.ClearEntry(); }),
      key(kOperator, [](Calculator& c, int i) { c.Operator(i); }),
      key(kFunction, [](Calculator& c, int i) { c.Function(i); }),
      key("Percent", [](Calculator& c, int) { c.Percent(); }),
      key("Command7", [](Calculator& c, int) { c.Pi(); }),
      key("Command9", [](Calculator& c, int) { c.MemoryStore(); }),
      key("Command8", [](Calculator& c, int) { c.MemoryAdd(); }),
      key("Command10", [](Calculator& c, int) { c.MemoryRecall(); }),
      key("Command11", [](Calculator& c, int) { c.MemoryClear(); }),
      {.control = kCopy,
       .kind = EventKind::Click,
       .handler = [calculator](Program& program,
                               Event&) { program.SetClipboard(calculator->Copy()); }},
      {.control = kOk,
       .kind = EventKind::Click,
       .handler =
           [](Program& program, Event&) {
             program.HideScreen(kCalculatorScreen);
             program.ShowScreen(shell::kMainMenu);
           }},
  };

  return {.desc = CalculatorScreenDesc(), .bindings = std::move(bindings)};
}

}  // namespace

void RegisterScreens(shell::Program& program) { program.Register(kCalculatorScreen, MakeScreen); }

}  // namespace calc
