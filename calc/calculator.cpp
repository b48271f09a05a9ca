#include "calc/calculator.h"

#include <math.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "numtext/numtext.h"
#include "shell/toolkit.h"

namespace calc {

namespace {

// The operation each operator key leaves pending, by its index.
constexpr PendingOperator kOperatorPending[] = {PendingOperator::Divide, PendingOperator::Add,
                                                PendingOperator::Multiply,
                                                PendingOperator::Subtract, PendingOperator::Equals};

// The function keys raise to a power with the C library's pow in every build.
// The call goes through a volatile pointer, so that no optimiser replaces
// pow(v, 2.0) by v * v or pow(v, -1.0) by 1 / v: their last bit can differ
// (953603112 squared is a tie that the product rounds down and pow up), and
// a Debug and a Release build would then show different results.
double (*volatile const kPow)(double, double) = &::pow;

// An operand's value. The overflow text stands for a value beyond the range
// of a double, as a typed '1E400.' does; any other text reads as ParseNumber
// gives it (an empty operand as 0).
double Value(std::string_view text) {
  if (numtext::IsOverflowText(text)) return std::numeric_limits<double>::infinity();
  return numtext::ParseNumber(text);
}

bool Finite(double x) { return std::isfinite(x); }

// The text of a result: the overflow text when an operand was beyond the
// range (0 / 1E400 is no 0), else the result's general text, which is the
// overflow text too when the result itself is not finite.
std::string ResultText(double r, bool operand_beyond_range) {
  if (operand_beyond_range) return std::string(numtext::kOverflowText);
  return std::string(numtext::NumberToText(r));
}

}  // namespace

void Calculator::Message(std::string_view text, std::string_view caption,
                         shell::MessageStyle style) {
  if (sink_) sink_(text, caption, style);
}

bool Calculator::Overflowed() const { return numtext::IsOverflowText(state_.display); }

// The display up to, not including, its first "." (all of it when it has none).
std::string Calculator::Head() const { return state_.display.substr(0, state_.display.find('.')); }

// A computed or recalled integer is shown like a typed one: '8' becomes '8.'.
// The overflow text is not a number and gets no point.
void Calculator::EnsurePoint() {
  if (Overflowed()) return;
  if (state_.display.find('.') == std::string::npos) state_.display += '.';
}

// The operator key on a freshly typed number and every function key count
// one operand more, up to 2: a count of 2 means the second operand is on the
// display, whatever made it (typed, or one function key after another), and
// the next operator key computes the pending operation with it.
void Calculator::CountOperand() {
  if (state_.OperandCount < 2) ++state_.OperandCount;
}

// ---- Entry ----

void Calculator::Digit(int d) {
  if (d < 0 || d > 9) throw std::out_of_range("digit key out of range");
  if (state_.entry != EntryState::Nums || (state_.display == "0." && !state_.PointEntered)) {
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
    // key that leaves the entry at Nums with PointEntered false writes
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
  state_.entry = EntryState::Nums;
}

void Calculator::Point() {
  if (state_.entry != EntryState::Nums) state_.display = "0.";
  // A number typed so far already ends with its point; a second point key
  // changes nothing.
  state_.PointEntered = true;
  state_.entry = EntryState::Nums;
}

void Calculator::Exponent() {
  if (state_.entry != EntryState::Nums) return;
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
  state_.entry = EntryState::Nums;
  state_.pending = PendingOperator::None;
}

void Calculator::ClearEntry() {
  // The overflow text is no entry to clear: it stays until a new
  // calculation, and an operator key after "CE" takes it as the operand.
  if (!Overflowed()) state_.display = "0.";
  state_.PointEntered = false;
  state_.entry = EntryState::Cleared;
}

// ---- Operations ----

void Calculator::CompletePending() {
  const PendingOperator op = state_.pending;
  if (op == PendingOperator::Equals || op == PendingOperator::None ||
      op == PendingOperator::Recalled) {
    // "=" takes its second operand as the new first operand. With nothing
    // pending (after two function keys in a row, or a function key on pi or
    // a recalled memory) the display is taken likewise: keeping the old first
    // operand would show a stale number and lose the one on the display.
    state_.FirstOperand = state_.SecondOperand;
    return;
  }
  const double a = Value(state_.FirstOperand);
  const double b = Value(state_.SecondOperand);
  const bool beyond = !Finite(a) || !Finite(b);
  double r = 0;
  switch (op) {
    case PendingOperator::Add:
      r = a + b;
      break;
    case PendingOperator::Subtract:
      r = a - b;
      break;
    case PendingOperator::Multiply:
    case PendingOperator::Percent:
      r = a * b;
      break;
    case PendingOperator::Divide:
      if (b == 0) {
        // The dividend stays the running result once the box is closed; a
        // dividend beyond the range is shown as the overflow text.
        Message(kDivideByZeroText, kDivideByZeroCaption, shell::MessageStyle::Exclamation);
        if (beyond) state_.FirstOperand = numtext::kOverflowText;
        return;
      }
      r = a / b;
      break;
    default:
      return;
  }
  state_.FirstOperand = ResultText(r, beyond);
}

void Calculator::Operator(int k) {
  if (k < kDivide || k > kEquals) throw std::out_of_range("operator key out of range");
  // A typed number, and the "0." that "CE" leaves in place of the entry it
  // cleared, are an operand no key has counted: "7", "+", "5", "CE", "=" is
  // 7 + 0. (A second operand that a function key made was counted by it; the
  // count stays at 2.)
  if (state_.entry == EntryState::Nums || state_.entry == EntryState::Cleared) {
    CountOperand();
  }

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
    CompletePending();
    // The running result as it stands. A first operand never taken (the
    // count was raised by a function key) is empty and reads as 0; it shows
    // as "0." rather than as a bare point.
    state_.display = state_.FirstOperand.empty() ? std::string("0") : state_.FirstOperand;
    state_.OperandCount = 1;
  }
  // A count of 0 takes no operand and computes nothing. (No key leaves one
  // now: a count of 0 comes with a fresh display or "CE", which this key
  // counts.)

  EnsurePoint();
  state_.entry = EntryState::Ops;
  state_.pending = kOperatorPending[k];
}

void Calculator::Function(int i) {
  if (i < kReciprocal || i > kSignChange) throw std::out_of_range("function key out of range");
  const double v = Value(state_.display);
  if (!Finite(v)) {
    // Beyond the range: every function of it is too (its root, its sign
    // change, and its reciprocal, which IEEE would make 0).
    state_.display = numtext::kOverflowText;
  } else {
    bool computed = true;
    double r = 0;
    switch (i) {
      case kReciprocal:
        r = kPow(v, -1.0);
        break;
      case kSquareRoot:
        if (v >= 0) {
          // The exponent is the single-precision quotient 1/2, exactly 0.5.
          r = kPow(v, static_cast<double>(1.0f / 2.0f));
        } else {
          // The display keeps the negative number; the key still counts.
          Message(kNegativeRootText, kNegativeRootCaption, shell::MessageStyle::OkOnly);
          computed = false;
        }
        break;
      case kSquare:
        r = kPow(v, 2.0);
        break;
      case kCube:
        r = kPow(v, 3.0);
        break;
      case kSignChange:
        r = v * -1.0;
        break;
    }
    if (computed) state_.display = numtext::NumberToText(r);
  }
  // The pending operator and the operands stay, so a function applies to the
  // second operand of a pending operation: "9", "+", "4", "^1/2", "=" is 11.
  state_.entry = EntryState::Value;
  CountOperand();
  EnsurePoint();
}

void Calculator::Percent() {
  const double v = Value(state_.display);
  // The fraction becomes the first operand of a pending multiplication and
  // replaces whatever was pending: "50", "%", "200", "=" is 100.
  state_.display = ResultText(v / static_cast<double>(100), !Finite(v));
  state_.entry = EntryState::Value;
  state_.pending = PendingOperator::Percent;
  state_.OperandCount = 1;
  EnsurePoint();
  state_.FirstOperand = state_.display;
}

void Calculator::Pi() {
  // Pi drops a pending operation: the next operator key takes it as the
  // first operand.
  state_.display = numtext::NumberToText(kPi);
  state_.entry = EntryState::Value;
  state_.pending = PendingOperator::Recalled;
  state_.OperandCount = 1;
}

void Calculator::MemoryStore() {
  state_.Memory = state_.display;  // as shown: '12E5.', '72.' or the overflow text
  state_.indicator = true;
}

void Calculator::MemoryAdd() {
  const double m = Value(state_.Memory);
  const double v = Value(state_.display);
  state_.Memory = ResultText(m + v, !Finite(m) || !Finite(v));
  state_.indicator = true;
}

void Calculator::MemoryRecall() {
  // A memory beyond the range (stored from the overflow text or a typed
  // '1E999.') is recalled as the overflow text.
  state_.display = numtext::NumberToText(Value(state_.Memory));
  state_.entry = EntryState::Value;
  state_.pending = PendingOperator::Recalled;
  state_.OperandCount = 1;
  EnsurePoint();
}

void Calculator::MemoryClear() {
  state_.Memory = "0.";
  state_.indicator = false;
}

bool Calculator::KeyPress(shell::Key key) {
  if (key == shell::Key::Enter) {
    Operator(kEquals);
    return true;
  }
  const char c = shell::Character(key);
  if (c >= '0' && c <= '9') {
    Digit(c - '0');
    return true;
  }
  switch (c) {
    case '/':
      Operator(kDivide);
      return true;
    case '+':
      Operator(kAdd);
      return true;
    case '*':
      Operator(kMultiply);
      return true;
    case '-':
      Operator(kSubtract);
      return true;
    case '=':
      Operator(kEquals);
      return true;
    case '.':
      Point();
      return true;
    default:
      return false;
  }
}

}  // namespace calc
