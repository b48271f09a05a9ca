// Fuzz target: FormatNumber over the whole pattern grammar, not only the
// patterns the settings build, and every other pattern text.
//
// The first 8 bytes are the double, the rest is the pattern. The grammar is
// "0" ["." zeros hashes] ["E-"] with 1 to numtext::kMaxFormatPlaces
// placeholders; it is recognised here on its own. Oracles:
// - a pattern outside the grammar writes exactly NumberToText(x), at most 22
//   characters;
// - the text's length is bounded by the pattern: sign, at most 309 integer
//   digits, point and the pattern's places in fixed form; sign, one digit,
//   point, the places, "E-" and three exponent digits in scientific form;
// - a finite value gives a complete number text of the pattern's form that
//   ParseNumber reads in full as the value it shows;
// - between the always-written places ("0") and all places, the decimals
//   shown never end in a 0 beyond the always-written ones, and the point is
//   never left bare;
// - the text is x rounded to the pattern's places (in scientific form its
//   mantissa, which lies in [1, 10)); in fixed form, to 15 significant
//   digits where those come first, with only zeros after them;
// - a "-" stands exactly when x is negative and a nonzero digit is shown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numtext/numtext.h"
#include "oracle.h"

namespace {

struct Pattern {
  bool valid = false;
  bool scientific = false;
  int places = 0;  // placeholders after the point
  int kept = 0;    // of which "0"
};

Pattern Read(std::string_view p) {
  Pattern r;
  if (p.ends_with("E-")) {
    r.scientific = true;
    p.remove_suffix(2);
  }
  if (p == "0") {
    r.valid = true;
    return r;
  }
  if (p.size() < 3 || p.substr(0, 2) != "0.") return r;
  const std::string_view places = p.substr(2);
  const std::size_t hashes = places.find_first_not_of('0');
  if (hashes != std::string_view::npos &&
      places.substr(hashes).find_first_not_of('#') != std::string_view::npos) {
    return r;
  }
  if (places.size() > static_cast<std::size_t>(numtext::kMaxFormatPlaces)) return r;
  r.valid = true;
  r.places = static_cast<int>(places.size());
  r.kept = static_cast<int>(hashes == std::string_view::npos ? places.size() : hashes);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double x;
  std::memcpy(&x, data, 8);
  const std::string_view pattern(reinterpret_cast<const char*>(data) + 8, size - 8);
  const std::string text(numtext::FormatNumber(x, pattern));
  const Pattern p = Read(pattern);

  if (!p.valid) {
    // "-d.ddddddddddddddE-ddd" is the longest general text.
    Check(text == numtext::NumberToText(x));
    Check(text.size() <= 22);
    return 0;
  }
  if (!std::isfinite(x)) {
    Check(numtext::IsOverflowText(text));
    return 0;
  }
  const std::size_t bound = p.scientific ? 1 + 1 + 1 + p.places + 2 + 3
                                         : 1 + 309 + 1 + static_cast<std::size_t>(p.places);
  Check(text.size() <= bound);
  Check(oracle::IsPatternText(text, p.scientific));
  const double shown = oracle::ValueOfText(text);
  Check(numtext::ParseNumber(text) == shown);

  const std::size_t e = p.scientific ? text.find('E') : text.size();
  const std::string_view mantissa_text = std::string_view(text).substr(0, e);
  const std::size_t point = mantissa_text.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa_text.size() - point - 1);
  Check(decimals <= p.places);
  Check(decimals >= p.kept);
  if (decimals > p.kept) Check(mantissa_text.back() != '0');

  const bool nonzero_shown = mantissa_text.find_first_of("123456789") != std::string_view::npos;
  Check((text[0] == '-') == (x < 0 && nonzero_shown));

  long double mantissa = shown;
  long double scaled = x;
  if (p.scientific) {
    mantissa = oracle::ValueOfText(mantissa_text);
    const int exponent = std::stoi(text.substr(e + 1));
    scaled = x / std::pow(10.0L, exponent);
    if (x != 0.0) Check(std::fabs(mantissa) >= 1 && std::fabs(mantissa) < 10);
  }
  // In fixed form, past the fifteenth significant digit only zeros: x is
  // rounded to the last place or to that digit, whichever comes first. The
  // largest doubles round up beyond the range of a double, as in the general
  // form.
  int rounded_at = -p.places;
  if (!p.scientific && nonzero_shown) {
    const std::size_t lead = mantissa_text.find_first_of("123456789");
    const std::size_t end = point == std::string_view::npos ? mantissa_text.size() : point;
    const int lead_power =
        lead < end ? static_cast<int>(end - lead) - 1 : -static_cast<int>(lead - end);
    std::string digits(mantissa_text.substr(lead));
    if (point != std::string_view::npos && lead < point) digits.erase(point - lead, 1);
    if (digits.size() > 15) Check(digits.find_first_not_of('0', 15) == std::string::npos);
    rounded_at = std::max(rounded_at, lead_power - 14);
    if (std::isinf(shown)) {
      Check(std::isinf(oracle::RoundTo15Digits(x)));
      return 0;
    }
  }
  const long double half_unit = 0.5L * std::pow(10.0L, rounded_at);
  Check(std::fabs(mantissa - scaled) <= half_unit * (1 + 1e-9L) + std::fabs(scaled) * 4e-16L);
  return 0;
}
