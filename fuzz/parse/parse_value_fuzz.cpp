// Fuzz target: the value ParseNumber gives for any bytes, against an
// independent reading of the same grammar, and the general text of that
// value.
//
// The number's extent is found here character by character (blanks, sign,
// digits with at most one point and at least one digit, an exponent only
// when its mark is followed by a digit after an optional sign), and exactly
// that span is converted by std::from_chars. Oracle: ParseNumber gives the
// same double, bit for bit (the sign of a zero included); a span beyond the
// range is infinity when its leading nonzero digit, shifted by the exponent,
// stands at or above the units place and zero otherwise, with the text's
// sign. The input buffer is exactly the text, so a read past its end is an
// AddressSanitizer finding; the same text is also read from the front of a
// longer buffer, with the same result.
//
// Apart from that reading, the value's magnitude is judged from a second,
// coarser scan of the text: never nan; infinite only for a number of at least
// 10^300 and zero only for a number of zeros or one below 10^-299; its sign is
// the text's. And NumberToText of the value, at most 22 characters, reads back
// as the value rounded to 15 significant digits (the overflow text for an
// infinite value).
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "numtext/numtext.h"
#include "oracle.h"

namespace {

using oracle::IsDigit;

double Expected(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = (t[i++] == '-');
  const std::size_t begin = i;
  long long lead = 0;  // power of ten of the leading nonzero digit, before the exponent
  bool nonzero = false, digits = false;
  long long int_digits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    digits = true;
    if (t[i] != '0' || nonzero) nonzero = true, ++int_digits;
  }
  if (nonzero) lead = int_digits - 1;
  if (i < t.size() && t[i] == '.') {
    ++i;
    long long place = -1;
    for (; i < t.size() && IsDigit(t[i]); ++i, --place) {
      digits = true;
      if (t[i] != '0' && !nonzero) nonzero = true, lead = place;
    }
  }
  if (!digits) return 0.0;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp_negative = (t[j++] == '-');
    if (j < t.size() && IsDigit(t[j])) {
      for (; j < t.size() && IsDigit(t[j]); ++j) {
        if (exponent < 1000000000) exponent = exponent * 10 + (t[j] - '0');
      }
      if (exp_negative) exponent = -exponent;
      i = j;
    }
  }
  double v = 0.0;
  const auto r = std::from_chars(t.data() + begin, t.data() + i, v);
  if (r.ec == std::errc::result_out_of_range) {
    v = nonzero && lead + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else {
    Check(r.ec == std::errc{} && r.ptr == t.data() + i);
  }
  return negative ? -v : v;
}

bool SameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The coarse judgement of the value by the magnitude of the text's number.
void CheckMagnitude(std::string_view text, double value) {
  const oracle::LeadingNumber n = oracle::ScanLeadingNumber(text);
  Check(!std::isnan(value));
  Check(n.present || value == 0.0);
  // The power of ten of the leading nonzero digit: the number lies in
  // [10^lead, 10^(lead+1)), so it is finite below 10^300 and nonzero above
  // 10^-300, far inside the range of a double at both ends.
  if (n.nonzero) {
    const long long lead = n.int_digits > 0 ? static_cast<long long>(n.int_digits) - 1 + n.exponent
                                            : n.exponent - static_cast<long long>(n.frac_zeros) - 1;
    Check(!std::isinf(value) || lead >= 300);
    Check(value != 0.0 || lead <= -300);
  } else {
    Check(value == 0.0);
  }
  Check(value == 0.0 || std::signbit(value) == n.negative);
}

// The general text of the value reads back as the value to 15 digits.
void CheckGeneralText(double value) {
  const std::string written(numtext::NumberToText(value));
  if (!std::isfinite(value)) {
    Check(numtext::IsOverflowText(written));
  } else {
    Check(numtext::ParseNumber(written) == oracle::RoundTo15Digits(value));
  }
  Check(written.size() <= 22);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = numtext::ParseNumber(text);
  Check(SameDouble(value, Expected(text)));
  // The text at the front of a longer buffer whose next bytes would extend
  // the number: they must not be read.
  std::string longer(text);
  longer += "1234567890E5";
  Check(SameDouble(numtext::ParseNumber(std::string_view(longer).substr(0, size)), value));
  CheckMagnitude(text, value);
  CheckGeneralText(value);
  return 0;
}
