// Fuzz target: the calculator engine on any sequence of keys.
//
// Each byte is one key of the keypad (byte % 28 picks it). Oracles, after
// every key:
// - the display is numtext::kOverflowText exactly, or a display number: a
//   number of ParseNumber's grammar at its very start (no blanks, no "+",
//   at least one mantissa digit) followed at most by the marks of an
//   exponent being typed, so every character is a digit, ".", "E", a "-" at
//   the start or after "E", or a "+" after "E"; and never "inf" or "nan";
// - a display the engine computed or recalled (function keys, "%", pi, "MR")
//   is a finite value's general text NumberToText(v), or that text with the
//   trailing point added; an operator key that changes the display shows
//   such a result or its first operand as it was taken;
// - a value beyond the range (the overflow text, or a typed number such as
//   '1E400.') stays beyond it: a function key or "%" on it shows the
//   overflow text, an operator key that computes an operation with such an
//   operand shows the overflow text, "M+" with one stores the overflow text,
//   and "MR" shows the overflow text exactly when the memory is beyond the
//   range;
// - an operator key right after "CE" (which left "0.") does what it does
//   after a typed 0: the cleared entry is the operand it replaced, worth 0;
// - the memory never reads as nan;
// - the operand count is 0, 1 or 2;
// - a digit key writes the text its rule gives, recomputed here in full from
//   the display before it (the engine edits the display in place).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calculator.h"
#include "numtext/numtext.h"
#include "oracle.h"

namespace {

using oracle::IsDigit;

// A text the calculator reads as a value beyond the range of a double.
bool Beyond(std::string_view text) {
  return numtext::IsOverflowText(text) || !std::isfinite(numtext::ParseNumber(text));
}

// The operations an operator key computes when it takes the second operand.
bool IsArithmetic(calc::PendingOperator op) {
  using calc::PendingOperator;
  return op == PendingOperator::Add || op == PendingOperator::Subtract ||
         op == PendingOperator::Multiply || op == PendingOperator::Divide ||
         op == PendingOperator::Percent;
}

// The display number described above.
bool IsDisplayNumber(std::string_view d) {
  std::size_t i = 0;
  if (i < d.size() && d[i] == '-') ++i;
  bool digits = false;
  while (i < d.size() && IsDigit(d[i])) digits = true, ++i;
  if (i < d.size() && d[i] == '.') {
    ++i;
    while (i < d.size() && IsDigit(d[i])) digits = true, ++i;
  }
  if (!digits) return false;
  for (std::size_t k = i; k < d.size(); ++k) {
    const char c = d[k];
    if (IsDigit(c) || c == '.' || c == 'E') continue;
    if ((c == '-' || c == '+') && d[k - 1] == 'E') continue;
    return false;
  }
  return true;
}

// A computed display: the general text of a finite value, perhaps with the
// point the display adds to an integer.
bool IsComputedDisplay(const std::string& d) {
  const double v = numtext::ParseNumber(d);
  if (!std::isfinite(v)) return false;
  const std::string t(numtext::NumberToText(v));
  return d == t || d == t + ".";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  calc::Calculator c;
  int messages = 0;
  c.SetMessageSink(
      [&messages](std::string_view, std::string_view, shell::MessageStyle) { ++messages; });

  for (std::size_t i = 0; i < size; ++i) {
    const int key = data[i] % 28;
    const calc::State before = c.state();
    bool computed = false;  // the key shows a computed or recalled value
    bool operated = false;  // an operator key changed the display
    bool beyond = false;    // the key computed with an operand beyond the range
    if (key <= 9) {
      c.Digit(key);
      // The digit key's text, written out: a new number after anything but
      // typing and in place of a lone "0."; then after the point key the
      // digit is appended, before it the digit goes in front of the point:
      // the display up to its first point, the digit, a point.
      std::string want = before.display;
      bool point = before.PointEntered;
      if (before.entry != calc::EntryState::Nums || (want == "0." && !point)) {
        want = ".";
        point = false;
      }
      const char digit = static_cast<char>('0' + key);
      if (!point) want = want.substr(0, want.find('.'));
      want += digit;
      if (!point) want += '.';
      Check(c.display() == want);
    } else if (key == 10) {
      c.Point();
    } else if (key == 11) {
      c.Exponent();
    } else if (key == 12) {
      c.Clear();
    } else if (key == 13) {
      c.ClearEntry();
    } else if (key <= 18) {
      calc::Calculator typed_zero = c;
      const bool cleared = before.entry == calc::EntryState::Cleared && !c.Overflowed();
      if (cleared) typed_zero.Digit(0);
      c.Operator(key - 14);
      if (cleared) {
        typed_zero.Operator(key - 14);
        Check(typed_zero.state() == c.state());
      }
      // The minus key typing an exponent's sign edits the entry instead.
      const bool exponent_sign = key - 14 == calc::kSubtract && c.display().ends_with("E-.");
      operated = c.display() != before.display && !exponent_sign;
      // The count the key reached: one more on a freshly typed number or on
      // the "0." of "CE", at most 2. At 2 the key takes the display as the
      // second operand.
      const bool uncounted =
          before.entry == calc::EntryState::Nums || before.entry == calc::EntryState::Cleared;
      const int count = before.OperandCount + uncounted;
      const bool takes_second = !exponent_sign && (count >= 2);
      Check(!takes_second || c.state().SecondOperand == before.display);
      beyond = takes_second && IsArithmetic(before.pending) &&
               (Beyond(before.FirstOperand) || Beyond(before.display));
    } else if (key <= 23) {
      c.Function(key - 19);
      computed = c.display() != before.display;
      beyond = Beyond(before.display);
    } else if (key == 24) {
      c.Percent();
      computed = true;
      beyond = Beyond(before.display);
    } else if (key == 25) {
      c.Pi();
      computed = true;
    } else if (key == 26) {
      // The memory keys, chosen by the next byte.
      const int which = i + 1 < size ? data[++i] % 4 : 0;
      if (which == 0) {
        c.MemoryStore();
        Check(c.state().Memory == before.display);
      }
      if (which == 1) {
        c.MemoryAdd();
        if (Beyond(before.Memory) || Beyond(before.display)) {
          Check(numtext::IsOverflowText(c.state().Memory));
        }
      }
      if (which == 2) {
        c.MemoryRecall();
        computed = true;
        Check(c.Overflowed() == Beyond(before.Memory));
      }
      if (which == 3) c.MemoryClear();
    } else {
      // A typed key, chosen by the next byte.
      const int code = i + 1 < size ? data[++i] : 0;
      const bool acted = c.KeyPress(static_cast<shell::Key>(code));
      const bool known = (code >= '0' && code <= '9') || code == '/' || code == '+' ||
                         code == '*' || code == '-' || code == 13 || code == '=' || code == '.';
      Check(acted == known);
      if (!acted) Check(c.state() == before);
    }

    const std::string& d = c.display();
    const calc::State& s = c.state();
    Check(c.Overflowed() == numtext::IsOverflowText(d));
    if (beyond) Check(c.Overflowed());
    if (!c.Overflowed()) {
      Check(IsDisplayNumber(d));
      Check(!std::isnan(numtext::ParseNumber(d)));
      if (computed) Check(IsComputedDisplay(d));
      // An operator key shows the result it computed, or, when it computed
      // nothing (a division by zero keeps the dividend), the first operand
      // as it was taken.
      if (operated) Check(IsComputedDisplay(d) || d == before.FirstOperand);
    }
    Check(!std::isnan(numtext::ParseNumber(s.Memory)));
    Check(s.OperandCount >= 0 && s.OperandCount <= 2);
  }
  return 0;
}
