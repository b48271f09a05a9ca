#include "calc/calculator.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "numtext/numtext.h"

namespace calc {

namespace {

constexpr std::string_view kOperatorCaptions[] = {"/", "+", "*", "-", "="};

double Value(std::string_view text) { return numtext::ParseNumber(text); }

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

void Calculator::Message(std::string_view text, std::string_view caption, int style) {
  if (sink_) sink_(text, caption, style);
}

bool Calculator::Overflowed() const { return state_.display == numtext::kOverflowText; }

// The display up to, not including, its first "." (all of it when it has none).
std::string Calculator::Head() const {
  return state_.display.substr(0, state_.display.find('.'));
}

// A computed or recalled integer is shown like a typed one: '8' becomes '8.'.
// The overflow text is not a number and gets no point.
void Calculator::EnsurePoint() {
  if (Overflowed()) return;
  if (state_.display.find('.') == std::string::npos) state_.display += '.';
}

// The count is a 16-bit quantity. It only matters whether it is 0, 1, 2 or
// above 2, so it saturates at its maximum instead of wrapping to a negative
// count after some 32767 function keys in a row.
void Calculator::CountOperand() {
  if (state_.OperandCount < std::numeric_limits<std::int16_t>::max()) ++state_.OperandCount;
}

// A result beyond the range of a double. The display shows the overflow text
// and the pending operation is dropped, with both operands reset: the text
// reads back as 0, and carrying on would silently compute with that 0. The
// next digit starts a new number (EntryState is not kNums), an operator key
// only becomes the pending operator, and the memory is kept.
void Calculator::EnterOverflow() {
  state_.display = std::string(numtext::kOverflowText);
  state_.EntryState = std::string(kValue);
  state_.PointEntered = false;
  state_.OperandCount = 0;
  state_.PendingOperator = std::string(kNoOperation);
  state_.FirstOperand = "0";
  state_.SecondOperand = "0";
}

// ---- Entry ----

void Calculator::Digit(int d) {
  if (d < 0 || d > 9) throw std::out_of_range("digit key out of range");
  if (state_.EntryState != kNums || (state_.display == "0." && !state_.PointEntered)) {
    // A new number starts here: after an operator, a function, pi, "MR",
    // "%" or "CE", and in place of a lone "0.".
    state_.display = ".";
    state_.PointEntered = false;
  }
  const char digit = static_cast<char>('0' + d);
  std::string& display = state_.display;
  if (state_.PointEntered) {
    display += digit;
  } else {
    // Digits go in front of the trailing point: '7.' and "2" give '72.'.
    // The display becomes Head() + digit + ".". A number being typed without
    // the point key always has its one point as its last character (every
    // key that leaves EntryState at kNums with PointEntered false writes
    // such a text: "0.", Head() + digit + ".", Head() + "E.", Head() + "-."),
    // so that is the digit inserted before the last character, in place: a
    // long entry costs the same per key as a short one, with no copy of the
    // whole display.
    if (!display.empty() && display.back() == '.') {
      display.insert(display.size() - 1, 1, digit);
    } else {
      std::string head = Head();
      head += digit;
      head += '.';
      display = std::move(head);
    }
  }
  state_.EntryState = std::string(kNums);
}

void Calculator::Point() {
  if (state_.EntryState != kNums) state_.display = "0.";
  // A number typed so far already ends with its point; a second point key
  // changes nothing.
  state_.PointEntered = true;
  state_.EntryState = std::string(kNums);
}

void Calculator::Exponent() {
  if (state_.EntryState != kNums) return;
  if (state_.PointEntered) {
    state_.display += 'E';  // '1.5' gives '1.5E'
  } else {
    state_.display = Head() + "E.";  // '12.' gives '12E.'
  }
}

void Calculator::Clear() {
  state_.display = "0.";
  state_.FirstOperand = "0";
  state_.SecondOperand = "0";
  state_.PointEntered = false;
  state_.OperandCount = 0;
  state_.EntryState = std::string(kNums);
  state_.PendingOperator = std::string(kNoOperation);
}

void Calculator::ClearEntry() {
  state_.display = "0.";
  state_.PointEntered = false;
  state_.EntryState = std::string(kCleared);
}

// ---- Operations ----

bool Calculator::CompletePending() {
  const std::string& op = state_.PendingOperator;
  if (op == "=" || op == kNoOperation || op == kRecalled) {
    // "=" takes its second operand as the new first operand. With nothing
    // pending (after two function keys in a row, or a function key on pi or
    // a recalled memory) the display is taken likewise: keeping the old first
    // operand would show a stale number and lose the one on the display.
    state_.FirstOperand = state_.SecondOperand;
    return true;
  }
  const double a = Value(state_.FirstOperand);
  const double b = Value(state_.SecondOperand);
  double r = 0;
  if (op == "+") {
    r = a + b;
  } else if (op == "-") {
    r = a - b;
  } else if (op == "*" || op == kPercentOperation) {
    r = a * b;
  } else if (op == "/") {
    if (b == 0) {
      // The dividend stays the running result once the box is closed.
      Message(kDivideByZeroText, kDivideByZeroCaption, kDivideByZeroStyle);
      return true;
    }
    r = a / b;
  } else {
    return true;  // not an operation: the first operand stays
  }
  if (!Finite(a) || !Finite(b) || !Finite(r)) return false;
  state_.FirstOperand = numtext::NumberToText(r);
  return true;
}

void Calculator::Operator(int k) {
  if (k < kDivide || k > kEquals) throw std::out_of_range("operator key out of range");
  if (state_.EntryState == kNums) CountOperand();

  // The minus key is the sign of an exponent being typed: '12E.' gives '12E-.'.
  if ((state_.OperandCount == 1 || state_.OperandCount == 2) && k == kSubtract &&
      state_.display.find("E.") != std::string::npos) {
    state_.display = Head() + "-.";
    --state_.OperandCount;
    return;
  }

  if (state_.OperandCount == 1) {
    state_.FirstOperand = state_.display;
  } else if (state_.OperandCount == 2) {
    state_.SecondOperand = state_.display;
    if (!CompletePending()) {
      EnterOverflow();
      return;
    }
    // The running result as it stands. A first operand never taken (the
    // count was raised by a function key) is empty and reads as 0; it shows
    // as "0." rather than as a bare point.
    state_.display = state_.FirstOperand.empty() ? std::string("0") : state_.FirstOperand;
    state_.OperandCount = 1;
  }
  // With a count of 0 or above 2 no operand is taken and nothing is computed.

  EnsurePoint();
  state_.EntryState = std::string(kOps);
  state_.PendingOperator = std::string(kOperatorCaptions[k]);
}

void Calculator::Function(int i) {
  if (i < kReciprocal || i > kSignChange) throw std::out_of_range("function key out of range");
  // The overflow text is no number to work on: the key leaves it as it is.
  if (Overflowed()) return;
  const double v = Value(state_.display);
  bool computed = true;
  double r = 0;
  switch (i) {
    case kReciprocal:
      r = std::pow(v, -1.0);
      break;
    case kSquareRoot:
      if (v >= 0) {
        // The exponent is the single-precision quotient 1/2, exactly 0.5.
        r = std::pow(v, static_cast<double>(1.0f / 2.0f));
      } else {
        // The display keeps the negative number; the key still counts.
        Message(kNegativeRootText, kNegativeRootCaption, kNegativeRootStyle);
        computed = false;
      }
      break;
    case kSquare:
      r = std::pow(v, 2.0);
      break;
    case kCube:
      r = std::pow(v, 3.0);
      break;
    case kSignChange:
      r = v * -1.0;
      break;
  }
  if (computed) {
    if (!Finite(v) || !Finite(r)) {
      EnterOverflow();
      return;
    }
    state_.display = numtext::NumberToText(r);
  }
  // The pending operator and the operands stay, so a function applies to the
  // second operand of a pending operation: "9", "+", "4", "^1/2", "=" is 11.
  state_.EntryState = std::string(kValue);
  CountOperand();
  EnsurePoint();
}

void Calculator::Percent() {
  if (Overflowed()) return;
  const double v = Value(state_.display);
  const double r = v / static_cast<double>(100);
  if (!Finite(r)) {
    EnterOverflow();
    return;
  }
  // The fraction becomes the first operand of a pending multiplication and
  // replaces whatever was pending: "50", "%", "200", "=" is 100.
  state_.display = numtext::NumberToText(r);
  state_.EntryState = std::string(kValue);
  state_.PendingOperator = std::string(kPercentOperation);
  state_.OperandCount = 1;
  EnsurePoint();
  state_.FirstOperand = state_.display;
}

void Calculator::Pi() {
  // Pi drops a pending operation: the next operator key takes it as the
  // first operand.
  state_.display = numtext::NumberToText(kPi);
  state_.EntryState = std::string(kValue);
  state_.PendingOperator = std::string(kRecalled);
  state_.OperandCount = 1;
}

void Calculator::MemoryStore() {
  // The overflow text would be kept as a memory reading 0: the memory keeps
  // its number instead.
  if (Overflowed()) return;
  state_.Memory = state_.display;  // as shown: '12E5.' or '72.'
  state_.indicator = true;
}

void Calculator::MemoryAdd() {
  if (Overflowed()) return;
  const double m = Value(state_.Memory);
  const double sum = m + Value(state_.display);
  // A sum beyond the range of a double is not stored: its text would read
  // back as 0 and lose the memory. The memory and its indicator stay as
  // they were.
  if (!Finite(m) || !Finite(sum)) return;
  state_.Memory = numtext::NumberToText(sum);
  state_.indicator = true;
}

void Calculator::MemoryRecall() {
  const double m = Value(state_.Memory);
  if (!Finite(m)) {
    // A memory stored from a typed '1E999.'.
    EnterOverflow();
    return;
  }
  state_.display = numtext::NumberToText(m);
  state_.EntryState = std::string(kValue);
  state_.PendingOperator = std::string(kRecalled);
  state_.OperandCount = 1;
  EnsurePoint();
}

void Calculator::MemoryClear() {
  state_.Memory = "0.";
  state_.indicator = false;
}

bool Calculator::KeyPress(int keyCode) {
  if (keyCode >= '0' && keyCode <= '9') {
    Digit(keyCode - '0');
    return true;
  }
  switch (keyCode) {
    case 47:  // "/"
      Operator(kDivide);
      return true;
    case 43:  // "+"
      Operator(kAdd);
      return true;
    case 42:  // "*"
      Operator(kMultiply);
      return true;
    case 45:  // "-"
      Operator(kSubtract);
      return true;
    case 13:  // Enter
    case 61:  // "="
      Operator(kEquals);
      return true;
    case 46:  // "."
      Point();
      return true;
    default:
      return false;
  }
}

}  // namespace calc
