// The display settings record: how the category screens write their results.
#pragma once

#include <string>

namespace settings {

struct DisplaySettings {
  std::string FormatPattern = "0.00000";  // handed to FormatNumber
  int DecimalPlaces = 5;                  // 0 to 10
  int ScientificNotation = 0;             // 0 or 1
  int TrailingZeroes = 1;                 // 0 or 1

  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

}  // namespace settings
