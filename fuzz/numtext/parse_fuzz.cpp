// Fuzz target: ParseNumber on any bytes.
//
// Oracles: the result is never nan; it is infinite only for a number of at
// least 10^300 and zero only for a number of zeros or one below 10^-299 (the
// magnitude is taken from the text by an independent scan); its sign is the
// text's; and NumberToText of it reads back as it rounded to 15 significant
// digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/numtext/number_text_oracle.h"
#include "numtext/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = numtext::ParseNumber(text);
  const numtext_fuzz::LeadingNumber n = numtext_fuzz::ScanLeadingNumber(text);

  if (std::isnan(value)) std::abort();
  if (!n.present && value != 0.0) std::abort();
  // The power of ten of the leading nonzero digit: the number lies in
  // [10^lead, 10^(lead+1)), so it is finite below 10^300 and nonzero above
  // 10^-300, far inside the range of a double at both ends.
  if (n.nonzero) {
    const long long lead = n.int_digits > 0
                               ? static_cast<long long>(n.int_digits) - 1 + n.exponent
                               : n.exponent - static_cast<long long>(n.frac_zeros) - 1;
    if (std::isinf(value) && lead < 300) std::abort();
    if (value == 0.0 && lead > -300) std::abort();
  } else if (value != 0.0) {
    std::abort();
  }
  if (value != 0.0 && std::signbit(value) != n.negative) std::abort();

  const std::string written(numtext::NumberToText(value));
  if (!std::isfinite(value)) {
    if (written != numtext::kOverflowText) std::abort();
  } else if (numtext::ParseNumber(written) != numtext_fuzz::RoundTo15Digits(value)) {
    std::abort();
  }
  if (written.size() > 22) std::abort();
  return 0;
}
