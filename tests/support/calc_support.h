// What the calculator's tests share: keys pressed by their names, and the
// calculator's state written by the texts its states are known by ("NUMS",
// "OPS", "Ops", "CE"; and " ", "2", "/", "+", "*", "-", "=", "%").
#pragma once

#include <ostream>
#include <string_view>

#include "calc/calculator.h"

namespace calc {

// Presses the keys named in `keys`, separated by blanks. A run of digits
// presses each digit; "." "E" "C" "CE" "/" "+" "*" "-" "=" "1/x" "^1/2" "^2"
// "^3" "+/-" (sign change) "%" "pi" "M" "M+" "MR" "MC" press their key: the
// names are the keys' captions, but for the sign change ("- x") and pi.
// Throws std::invalid_argument for any other name.
void Press(Calculator& c, std::string_view keys);

std::string_view Name(EntryState state);
std::string_view Name(PendingOperator op);

// What GoogleTest prints for these values.
void PrintTo(EntryState state, std::ostream* os);
void PrintTo(PendingOperator op, std::ostream* os);
void PrintTo(const State& s, std::ostream* os);

}  // namespace calc
