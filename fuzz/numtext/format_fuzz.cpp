// Fuzz target: FormatNumber with any value and any pattern text.
//
// The first 8 bytes are the double, the rest is the pattern. Oracles: no
// crash, a text of bounded length, and for the patterns the settings build a
// complete number text that ParseNumber reads as the number it shows and that
// is x rounded to the pattern's places.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/numtext/number_text_oracle.h"
#include "numtext/numtext.h"

namespace {

// "0", "0.0", "0." and 2 to 10 zeros, "0.0" and 1 to 9 "#"; each with or
// without "E-".
bool IsFamilyPattern(std::string_view p, bool& scientific, int& places) {
  scientific = p.size() >= 2 && p.substr(p.size() - 2) == "E-";
  if (scientific) p.remove_suffix(2);
  places = p.size() > 2 ? static_cast<int>(p.size()) - 2 : 0;
  if (p == "0" || p == "0.0") return true;
  if (p.size() < 4 || p.size() > 12 || p.substr(0, 3) != "0.0") return false;
  const std::string_view rest = p.substr(3);
  return rest.find_first_not_of('0') == std::string_view::npos ||
         rest.find_first_not_of('#') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double x;
  std::memcpy(&x, data, 8);
  const std::string_view pattern(reinterpret_cast<const char*>(data) + 8, size - 8);

  const std::string text(numtext::FormatNumber(x, pattern));
  if (text.size() > 400) std::abort();

  bool scientific = false;
  int places = 0;
  if (!IsFamilyPattern(pattern, scientific, places)) return 0;
  if (!std::isfinite(x)) {
    if (text != numtext::kOverflowText) std::abort();
    return 0;
  }
  if (!numtext_fuzz::IsCompleteNumberText(text, scientific)) std::abort();
  const double shown = numtext_fuzz::ValueOfText(text);
  if (numtext::ParseNumber(text) != shown) std::abort();

  // The text is x rounded to the pattern's places: at most half a unit of the
  // last place away (plus the rounding of the shown double itself). In
  // scientific form that holds for the mantissa, which lies in [1, 10).
  long double mantissa = shown;
  long double scaled = x;
  if (scientific) {
    const std::size_t e = text.find('E');
    mantissa = numtext_fuzz::ValueOfText(std::string_view(text).substr(0, e));
    const int exponent = std::stoi(text.substr(e + 1));
    scaled = x / std::pow(10.0L, exponent);
    if (x != 0.0 && (std::fabs(mantissa) < 1 || std::fabs(mantissa) >= 10)) std::abort();
  }
  const long double half_unit = 0.5L * std::pow(10.0L, -places);
  if (std::fabs(mantissa - scaled) > half_unit * (1 + 1e-9L) + std::fabs(scaled) * 4e-16L) {
    std::abort();
  }
  return 0;
}
