// The category screen contract: a unit box array described as data, and the
// one Enter conversion that every category shares.
//
// A category is a table of units. Each unit has its label, its box and two
// formulas: to the base unit from a typed value t, and from the base value x
// to the unit. Every value passes through its text: the base value is written
// into the base box in general form and read back for every other box.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"

namespace units {

using Formula = double (*)(double);

struct Unit {
  std::string_view label{};    // name of the label control
  std::string_view caption{};  // the label's caption, "Inches:"
  shell::Rect labelPlace{};
  shell::Rect boxPlace{};
  Formula toBase = nullptr;    // base value from the typed value (not on the base box)
  Formula fromBase = nullptr;  // the unit's value from the base value (not on the base box)
};

struct UnitArray {
  std::string_view name{};        // the box array: "c" or "d"
  std::span<const Unit> units{};  // by index
  int base = 0;                   // index of the base box
  std::string_view clearText{};   // what "Clear" writes: "" or " "
};

// Runs the Enter conversion for box `typed` of `array` on the array's box
// texts (by index), formatting with `pattern`:
//   the typed value is read; unless the typed box is the base box, the base
//   value goes into the base box in general form; every other box is filled
//   from the base box's text by its formula and the pattern (each from that
//   text alone, so the order of the boxes shows in none of them); the typed
//   box is rewritten in general form; the base box, unless typed into, is
//   rewritten by the pattern.
// A base value beyond the range of a double writes numtext::kOverflowText
// into every box it would feed instead of numbers read from that text. Enter
// in a box that holds the overflow text takes it as such a value.
void EnterConversion(const UnitArray& array, std::span<std::string> texts, int typed,
                     std::string_view pattern);

// A category screen: window, fixed controls and its unit arrays.
struct Category {
  std::string_view screen{};                 // shell::kLengthScreen and the like
  shell::Rect place{};                       // inner area on the desktop
  std::vector<shell::ControlDesc> extras{};  // title, notes, frames: drawn below the boxes
  std::vector<UnitArray> arrays{};
  shell::Font boxFont{};                // the unit boxes
  shell::Font labelFont{};              // the unit labels
  bool opaqueLabels = false;            // labels on the window's colour instead of transparent
  shell::Rect quit{}, clear{}, menu{};  // the three buttons
  bool clearBeforeMenu = false;         // "Menu": hide, clear, then show the menu
};

// The title label at the top of a category screen, "Units of Length", in
// "Copperplate Gothic Bold" 24 point bold on the window's colour.
shell::ControlDesc TitleLabel(std::string_view name, std::string_view caption, shell::Rect place);

// The caption of a unit label without its colon and line breaks, as a screen
// reader should announce the box: "Nautical Miles".
std::string AccessibleUnitName(std::string_view caption);

}  // namespace units
