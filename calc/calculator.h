// The calculator engine: the display text, the entry state and every key of
// the pocket calculator, with no screen and no toolkit behind it.
//
// Numbers live as texts. Entry keys edit the display character by character;
// operations read the display and the stored operands with
// numtext::ParseNumber and write results with numtext::NumberToText, so every
// intermediate result passes through its 15-digit general text. Evaluation is
// strictly left to right: an operator key completes the pending operation,
// shows its result and becomes the pending operation itself ("=" included).
//
// Messages (division by zero, square root of a negative number) go to a sink
// the owner sets; it is called synchronously at the exact point of the step,
// and the step carries on when it returns, as it does after a modal box.
//
// Values beyond the range of a double: a result that is not finite is shown
// and stored as numtext::kOverflowText, without a trailing point, and that
// text (like a typed number beyond the range, such as '1E400.') is read back
// as a value beyond the range, never as the 0 that ParseNumber gives it. Every
// operation, function key or "%" with such an operand gives the overflow
// text again, whatever IEEE arithmetic would give; "M" and "M+" store it like
// any value. Only a new calculation leaves it: "C", a number typed when no
// operation is pending, pi, or "MR" of a finite memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/screen_names.h"
#include "shell/toolkit.h"

namespace calc {

// Where entry stands. The digit, point and "E" keys ask whether it is Nums;
// the operator key counts an operand on Nums and on Cleared, for the "0."
// that "CE" leaves stands for the operand it replaced, worth 0. (A fifth
// value, "NEG", that the point, digit and operator keys could test is set by
// no key and so is not built: negative numbers come from the sign-change key.)
enum class EntryState {
  Nums,     // typing a number, or a fresh display
  Ops,      // an operator key was handled last
  Value,    // a computed or recalled value is shown
  Cleared,  // the entry was just cleared ("CE")
};

// The operation waiting for its second operand. None and Recalled select no
// operation; Percent multiplies.
enum class PendingOperator {
  None,      // fresh, after "C"
  Recalled,  // after pi and "MR"
  Divide,
  Add,
  Multiply,
  Subtract,
  Equals,
  Percent,
};

// Indexes of the operator keys and of the function keys.
enum OperatorKey { kDivide = 0, kAdd = 1, kMultiply = 2, kSubtract = 3, kEquals = 4 };
enum FunctionKey { kReciprocal = 0, kSquareRoot = 1, kSquare = 2, kCube = 3, kSignChange = 4 };

// The messages: division by zero with an exclamation icon, the square root
// of a negative number without one.
inline constexpr std::string_view kDivideByZeroText = "Can't divide by zero";
inline constexpr std::string_view kDivideByZeroCaption = "Calculator";
inline constexpr std::string_view kNegativeRootText = "Can't take square root of a negative number";
inline constexpr std::string_view kNegativeRootCaption = shell::kProgramCaption;

// The pi key's value: the double nearest 3.141592654, not the nearest to pi.
inline constexpr double kPi = 3.141592654;

// The calculator's whole state. At first load and after Reset: display "0.",
// nothing pending, empty operands (they read as 0), memory "0.", no indicator.
struct State {
  std::string display = "0.";           // the number as shown
  EntryState entry = EntryState::Nums;  // where entry stands
  bool PointEntered = false;            // the point key was pressed for this number
  // Operands counted for the pending operation: 0, 1 or 2. An operator key
  // takes an operand at 1 or 2; 2 means the second operand is on the display.
  std::int16_t OperandCount = 0;
  PendingOperator pending = PendingOperator::None;  // the operation waiting for its operand
  std::string FirstOperand;                         // first operand, then the running result
  std::string SecondOperand;                        // second operand of the last operation
  std::string Memory = "0.";
  bool indicator = false;  // the "M" indicator is shown

  friend bool operator==(const State&, const State&) = default;
};

class Calculator {
 public:
  using MessageSink = std::function<void(std::string_view text, std::string_view caption,
                                         shell::MessageStyle style)>;

  Calculator() = default;

  // Where messages go; without a sink they are dropped and the step goes on.
  void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }

  // Back to the state of the first load, memory included.
  void Reset() { state_ = State{}; }

  const State& state() const { return state_; }
  const std::string& display() const { return state_.display; }
  bool indicator() const { return state_.indicator; }

  // Entry.
  void Digit(int d);  // 0 to 9; anything else throws std::out_of_range
  void Point();
  void Exponent();  // "E"
  void Clear();     // "C": everything but the memory
  // "CE": the display only. The pending operation stays, and the next
  // operator key takes the cleared entry as the operand it replaced, worth 0.
  void ClearEntry();

  // Operations.
  void Operator(int k);  // OperatorKey; anything else throws std::out_of_range
  void Function(int i);  // FunctionKey; anything else throws std::out_of_range
  void Percent();
  void Pi();
  void MemoryStore();   // "M"
  void MemoryAdd();     // "M+"
  void MemoryRecall();  // "MR"
  void MemoryClear();   // "MC"
  // "Copy": the text for the clipboard, the display exactly as shown.
  std::string Copy() const { return state_.display; }

  // A key typed on the screen: the digits, "/", "+", "*", "-", Enter and
  // "=", "." act like their buttons. Returns true when the key acted, false
  // for every other key.
  bool KeyPress(shell::Key key);

  // True while the display shows the overflow text.
  bool Overflowed() const;

 private:
  void Message(std::string_view text, std::string_view caption, shell::MessageStyle style);
  void EnsurePoint();
  void CountOperand();
  // An operator key on a count of 2 (the second operand just taken from the
  // display): FirstOperand becomes the result of the pending operation.
  void CompletePending();
  std::string Head() const;

  State state_;
  MessageSink sink_;
};

}  // namespace calc
