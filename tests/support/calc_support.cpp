/*
 * Turns a string of key names into calls on a Calculator, and the calculator's enums and state
 * into text for test failure messages. Press cuts the string at blanks and hands each name to
 * PressOne, which tries it as a run of digits first and then looks it up in the key table. The
 * printers for single values and for the whole State share the Name overloads.
 */
#include "support/calc_support.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace calc {

namespace {

// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
struct NamedKey {
  std::string_view name;
  void (*press)(Calculator&);
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
  {".",    [](Calculator& c) { c.Point(); }},
  {"E",    [](Calculator& c) { c.Exponent(); }},
  {"C",    [](Calculator& c) { c.Clear(); }},
  {"CE",   [](Calculator& c) { c.ClearEntry(); }},
  {"/",    [](Calculator& c) { c.Operator(kDivide); }},
  {"+",    [](Calculator& c) { c.Operator(kAdd); }},
  {"*",    [](Calculator& c) { c.Operator(kMultiply); }},
  {"-",    [](Calculator& c) { c.Operator(kSubtract); }},
  {"=",    [](Calculator& c) { c.Operator(kEquals); }},
  {"1/x",  [](Calculator& c) { c.Function(kReciprocal); }},
  {"^1/2", [](Calculator& c) { c.Function(kSquareRoot); }},
  {"^2",   [](Calculator& c) { c.Function(kSquare); }},
  {"^3",   [](Calculator& c) { c.Function(kCube); }},
  {"+/-",  [](Calculator& c) { c.Function(kSignChange); }},
  {"%",    [](Calculator& c) { c.Percent(); }},
  {"pi",   [](Calculator& c) { c.Pi(); }},
  {"M",    [](Calculator& c) { c.MemoryStore(); }},
  {"M+",   [](Calculator& c) { c.MemoryAdd(); }},
  {"MR",   [](Calculator& c) { c.MemoryRecall(); }},
  {"MC",   [](Calculator& c) { c.MemoryClear(); }},
};
// clang-format on

void PressOne(Calculator& c, std::string_view name) {
  // "12" presses 1, then 2. An empty name would also pass this test and press nothing, but Press
  // never hands one over.
  if (name.find_first_not_of("0123456789") == std::string_view::npos) {
    for (char d : name) c.Digit(d - '0');
    return;
  }
  // The whole name must match, so "M" and "M+" can stand in any order. "1.5" is neither all digits
  // nor a key and throws; it has to be written "1 . 5".
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.press(c);
  }
  throw std::invalid_argument("unknown calculator key: " + std::string(name));
}

}  // namespace

// Keys are pressed as they are read, so those before an unknown name have already taken effect
// when the exception leaves.
void Press(Calculator& c, std::string_view keys) {
  while (true) {
    const auto start = keys.find_first_not_of(' ');
    if (start == std::string_view::npos) return;
    keys.remove_prefix(start);
    // The last name has no blank after it: find gives npos, the largest size, and min brings it
    // back to the length left.
    const auto end = std::min(keys.find(' '), keys.size());
    PressOne(c, keys.substr(0, end));
    keys.remove_prefix(end);
  }
}

std::string_view Name(EntryState state) {
  switch (state) {
    case EntryState::Nums:
      return "NUMS";
    case EntryState::Ops:
      return "OPS";
    // Differs from the text for Ops in case alone, so comparisons of these names must be
    // case-sensitive.
    case EntryState::Value:
      return "Ops";
    case EntryState::Cleared:
      return "CE";
  }
  // Reached only by a value that is none of the enumerators above.
  return "?";
}

std::string_view Name(PendingOperator op) {
  switch (op) {
    case PendingOperator::None:
      return " ";
    case PendingOperator::Recalled:
      return "2";
    case PendingOperator::Divide:
      return "/";
    case PendingOperator::Add:
      return "+";
    case PendingOperator::Multiply:
      return "*";
    case PendingOperator::Subtract:
      return "-";
    case PendingOperator::Equals:
      return "=";
    case PendingOperator::Percent:
      return "%";
  }
  return "?";
}

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stay in the
// namespace of their types.
void PrintTo(EntryState state, std::ostream* os) { *os << '\'' << Name(state) << '\''; }

// The quotes keep the blank that stands for None visible in a message.
void PrintTo(PendingOperator op, std::ostream* os) { *os << '\'' << Name(op) << '\''; }

void PrintTo(const State& s, std::ostream* os) {
  *os << "{display '" << s.display << "', EntryState '" << Name(s.entry) << "', PointEntered "
      << s.PointEntered << ", OperandCount " << s.OperandCount << ", PendingOperator '"
      << Name(s.pending) << "', FirstOperand '" << s.FirstOperand << "', SecondOperand '"
      << s.SecondOperand << "', Memory '" << s.Memory << "', indicator " << s.indicator << "}";
}

}  // namespace calc
