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
// Results beyond the range of a double: a result (or an operand read for a
// computation) that is not finite shows numtext::kOverflowText, without a
// trailing point, and drops the pending operation, so that the text, which
// would read back as 0, never feeds a wrong number into the next operation.
// See Calculator::EnterOverflow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace calc {

// Values of EntryState. Every test made on it asks whether it is kNums; the
// other three behave alike. (A fifth value, "NEG", that the point, digit and
// operator keys could test is set by no key and so is not built: negative
// numbers come from the sign-change key.)
inline constexpr std::string_view kNums = "NUMS";      // typing a number, or fresh display
inline constexpr std::string_view kOps = "OPS";        // an operator key was handled last
inline constexpr std::string_view kValue = "Ops";      // a computed or recalled value is shown
inline constexpr std::string_view kCleared = "CE";     // the entry was just cleared

// Values of PendingOperator besides the operator captions "/", "+", "*", "-", "=".
inline constexpr std::string_view kNoOperation = " ";  // fresh, after "C", after an overflow
inline constexpr std::string_view kRecalled = "2";     // after pi and "MR"
inline constexpr std::string_view kPercentOperation = "%";

// Indexes of the operator keys and of the function keys.
enum OperatorKey { kDivide = 0, kAdd = 1, kMultiply = 2, kSubtract = 3, kEquals = 4 };
enum FunctionKey { kReciprocal = 0, kSquareRoot = 1, kSquare = 2, kCube = 3, kSignChange = 4 };

// The messages and how they are shown (the styles are the toolkit's message
// box styles: 48 an exclamation icon and one OK button, 0 one OK button).
inline constexpr std::string_view kDivideByZeroText = "Can't divide by zero";
inline constexpr std::string_view kDivideByZeroCaption = "Calculator";
inline constexpr int kDivideByZeroStyle = 48;
inline constexpr std::string_view kNegativeRootText = "Can't take square root of a negative number";
inline constexpr std::string_view kNegativeRootCaption = "KX Zuzizuv 95";
inline constexpr int kNegativeRootStyle = 0;

// The pi key's value: the double nearest 3.141592654, not the nearest to pi.
inline constexpr double kPi = 3.141592654;

// The calculator's whole state. At first load and after Reset: display "0.",
// nothing pending, empty operands (they read as 0), memory "0.", no indicator.
struct State {
  std::string display = "0.";             // the number as shown
  std::string EntryState{kNums};          // kNums, kOps, kValue or kCleared
  bool PointEntered = false;              // the point key was pressed for this number
  std::int16_t OperandCount = 0;          // operands counted for the pending operation
  std::string PendingOperator{kNoOperation};
  std::string FirstOperand;               // first operand, then the running result
  std::string SecondOperand;              // second operand of the last operation
  std::string Memory = "0.";
  bool indicator = false;                 // the "M" indicator is shown

  friend bool operator==(const State&, const State&) = default;
};

class Calculator {
 public:
  using MessageSink =
      std::function<void(std::string_view text, std::string_view caption, int style)>;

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
  void Exponent();    // "E"
  void Clear();       // "C": everything but the memory
  void ClearEntry();  // "CE": the display only; the pending operation stays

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

  // A key typed on the screen: digits (48 to 57), "/" 47, "+" 43, "*" 42,
  // "-" 45, Enter 13 and "=" 61, "." 46 act like their buttons. Returns true
  // when the key acted, false for every other key.
  bool KeyPress(int keyCode);

  // True while the display shows the overflow text: the error state that the
  // next number, pi, "MR", "CE" or "C" leaves.
  bool Overflowed() const;

 private:
  void Message(std::string_view text, std::string_view caption, int style);
  void EnsurePoint();
  void CountOperand();
  // The result of the pending operation for operator step 4; false when it
  // overflowed.
  bool CompletePending();
  void EnterOverflow();
  std::string Head() const;

  State state_;
  MessageSink sink_;
};

}  // namespace calc
