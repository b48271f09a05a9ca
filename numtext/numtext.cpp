// Number texts: reading with ParseNumber, writing with NumberToText and
// FormatNumber.
//
// The digits always come from std::from_chars / std::to_chars: they are
// correctly rounded and ignore the locale. This file only finds the extent of
// a number in a text and arranges the digits that those calls produce. No
// text is ever handed to a printf-style formatter; a display pattern is read
// by the small interpreter below.
//
// These conversions run for every box of every screen: the writers let
// to_chars write straight into the NumberText they return and only trim or
// relabel what it wrote there; nothing is allocated.
#include "numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace numtext {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A character that ParseNumber skips before a number: space, tab, CR or LF.
constexpr bool IsBlankOrLineBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The end of the run of digits that starts at p.
const char* SkipDigits(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// The end of the run of characters `c` that starts at p.
const char* Skip(char c, const char* p, const char* end) {
  while (p != end && *p == c) ++p;
  return p;
}

// ---- Reading ----------------------------------------------------------------

// The value of a number that std::from_chars could not represent: the number
// [number, end) of the grammar below, without its sign. A double spans about
// 1E-324 to 1.8E+308, so such a number is huge (infinity) exactly when its
// leading nonzero digit stands at or above the units place, taking the
// exponent into account, and tiny (zero) otherwise.
//
// Only called on this rare path, so it rescans the number. The exponent
// saturates at 10^15, far beyond both ends of the range; digit counts are
// bounded by the text's length, so the sum cannot overflow.
[[gnu::noinline]] double OutOfRangeValue(const char* number, const char* end) {
  const char* p = number;
  const char* const int_end = SkipDigits(p, end);
  const char* frac_begin = int_end;
  const char* frac_end = int_end;
  if (frac_end != end && *frac_end == '.') {
    frac_begin = frac_end + 1;
    frac_end = SkipDigits(frac_begin, end);
  }

  long long lead = 0;  // power of ten of the leading nonzero digit
  p = Skip('0', number, int_end);
  if (p != int_end) {
    lead = static_cast<long long>(int_end - p) - 1;
  } else {
    p = Skip('0', frac_begin, frac_end);
    if (p == frac_end) return 0.0;  // every digit is zero
    lead = -static_cast<long long>(p - frac_begin) - 1;
  }

  long long exponent = 0;
  if (frac_end != end) {  // then an exponent follows: "E", sign, digits
    p = frac_end + 1;
    const bool negative = (*p == '-');
    if (*p == '-' || *p == '+') ++p;
    constexpr long long kExponentCap = 1'000'000'000'000'000LL;
    for (; p != end && exponent < kExponentCap; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return lead + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// ---- Writing ----------------------------------------------------------------

// The precision every value here carries: the general form writes this many
// significant digits, and the fixed form writes zeros past them.
constexpr int kSignificantDigits = 15;

// By m decimal places, magnitudes from 10^(15 - m) on would be written with
// more than 15 significant digits. (Below it, one that rounds up to it shows
// a 1 and zeros, as its rounding to 15 digits does.)
constexpr double kMoreThanFifteenDigits[kMaxFormatPlaces + 1] = {
    1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};

// Drops trailing zeros of the `places` decimals that end at `end`, keeping the
// first `kept` of them, and the point when no decimal remains. Returns the
// new end. Nothing is dropped when every place is kept (no places at all, or
// a pattern of "0"s only, as the default one).
char* TrimDecimals(char* end, int places, int kept) {
  if (places == kept) return end;
  char* const keep_end = end - (places - kept);
  while (end > keep_end && end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

}  // namespace

// The writers' access to a NumberText's characters.
struct NumberTextAccess {
  static constexpr std::size_t kRoom = sizeof(NumberText::chars_);
  static char* Buffer(NumberText& text) { return text.chars_; }
  static void Set(NumberText& text, const char* begin, const char* end) {
    text.begin_ = static_cast<std::uint16_t>(begin - text.chars_);
    text.size_ = static_cast<std::uint16_t>(end - begin);
  }
};

// ---- Display patterns -------------------------------------------------------
//
// FormatNumber understands one pattern grammar, a superset of the patterns the
// display settings build:
//
//     "0"  [ "." zeros hashes ]  [ "E-" ]
//
// where `zeros` is a run of "0" and `hashes` a run of "#", together at least
// one and at most kMaxFormatPlaces placeholders. The number of placeholders is
// the number of decimal places m; the zeros are the places always written
// (r); the hashes are places written only when they are not trailing zeros.
// When r is 0 and every decimal is dropped, the point is dropped as well, so
// no text ever ends in a bare point. A trailing "E-" selects scientific form.
//
// Every other pattern text (empty, "#.##", "0.0#0", "0.", "E-", a pattern
// with more than kMaxFormatPlaces places, or anything else a hand-edited
// settings file may hold) writes the number in general form, as
// NumberToText does. The pattern is only ever read character by character,
// so its length bounds the work and nothing in it can reach a formatter.
DisplayPattern ReadPattern(std::string_view pattern) {
  DisplayPattern result;
  // The longest pattern of the grammar is "0." with kMaxFormatPlaces
  // placeholders and "E-".
  if (pattern.size() > 2 + kMaxFormatPlaces + 2) return result;
  const char* p = pattern.data();
  const char* end = p + pattern.size();
  if (end - p >= 2 && end[-2] == 'E' && end[-1] == '-') {
    result.scientific_ = true;
    end -= 2;
  }
  if (p == end || *p != '0') return result;
  ++p;
  if (p != end) {
    if (*p != '.') return result;
    const char* const zeros = ++p;
    const char* const hashes = Skip('0', zeros, end);
    p = Skip('#', hashes, end);
    if (p != end || p == zeros || p - zeros > kMaxFormatPlaces) return result;
    result.places_ = static_cast<int>(p - zeros);
    result.kept_ = static_cast<int>(hashes - zeros);
  }
  result.valid_ = true;
  return result;
}

namespace {

void WriteOverflow(NumberText& text) {
  char* const out = NumberTextAccess::Buffer(text);
  std::memcpy(out, kOverflowText.data(), kOverflowText.size());
  NumberTextAccess::Set(text, out, out + kOverflowText.size());
}

// The general form; described at NumberToText below.
void WriteGeneral(double x, NumberText& text) {
  if (!std::isfinite(x)) return WriteOverflow(text);
  char* const out = NumberTextAccess::Buffer(text);
  if (x == 0.0) {  // either sign
    out[0] = '0';
    return NumberTextAccess::Set(text, out, out + 1);
  }
  const auto converted = std::to_chars(out, out + NumberTextAccess::kRoom, x,
                                       std::chars_format::general, kSignificantDigits);
  char* const mark = std::find(out, converted.ptr, 'e');
  if (mark != converted.ptr) *mark = 'E';
  NumberTextAccess::Set(text, out, converted.ptr);
}

// Fixed and scientific form of a finite x by a valid pattern; described at
// FormatNumber below. Both write the magnitude one character into the
// buffer, so that a sign can go in front of it; the buffer holds the longest
// text, so to_chars always has room.
void WriteFixed(double x, const DisplayPattern& format, NumberText& text) {
  char* const out = NumberTextAccess::Buffer(text);
  char* begin = out + 1;
  char* const limit = out + NumberTextAccess::kRoom;
  const double magnitude = std::fabs(x);
  char* digits_end = nullptr;
  if (magnitude < kMoreThanFifteenDigits[format.places()]) {
    digits_end =
        std::to_chars(begin, limit, magnitude, std::chars_format::fixed, format.places()).ptr;
  } else {
    // Past the fifteenth significant digit the double's binary expansion
    // carries no digit of any computation here: x rounded to 15 significant
    // digits, then written with zeros after them.
    char digits[32];
    const auto sci = std::to_chars(digits, digits + sizeof(digits), magnitude,
                                   std::chars_format::scientific, kSignificantDigits - 1);
    char* const mark = std::find(digits, sci.ptr, 'e');
    int exponent = 0;
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), sci.ptr, exponent);
    // The 15 digits, from digits[0].
    const char* const digits_last = std::remove(digits, mark, '.');
    // The digit for 10^power of the rounded value.
    auto digit_at = [&](int power) {
      const int k = exponent - power;
      return k >= 0 && k < digits_last - digits ? digits[k] : '0';
    };
    digits_end = begin;
    for (int power = exponent; power >= 0; --power) *digits_end++ = digit_at(power);
    if (format.places() > 0) *digits_end++ = '.';
    for (int power = -1; power >= -format.places(); --power) *digits_end++ = digit_at(power);
  }
  char* const end = TrimDecimals(digits_end, format.places(), format.kept());
  const bool shows_nonzero = std::any_of(begin, end, [](char c) { return c >= '1' && c <= '9'; });
  if (x < 0.0 && shows_nonzero) *--begin = '-';
  NumberTextAccess::Set(text, begin, end);
}

void WriteScientific(double x, const DisplayPattern& format, NumberText& text) {
  char* const out = NumberTextAccess::Buffer(text);
  char* begin = out + 1;
  char* const limit = out + NumberTextAccess::kRoom;
  // "d.ddddde+dd": the mantissa, "e", the exponent's sign and two or three
  // digits.
  const auto converted =
      std::to_chars(begin, limit, std::fabs(x), std::chars_format::scientific, format.places());
  char* const mark = std::find(begin, converted.ptr, 'e');
  int exponent = 0;
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), converted.ptr, exponent);

  char* end = TrimDecimals(mark, format.places(), format.kept());
  *end++ = 'E';
  end = std::to_chars(end, limit, exponent).ptr;  // "-" only when negative
  if (x < 0.0) *--begin = '-';                    // a nonzero mantissa is at least 1
  NumberTextAccess::Set(text, begin, end);
}

void WriteFormatted(double x, const DisplayPattern& format, NumberText& text) {
  if (!format.valid()) {
    WriteGeneral(x, text);
  } else if (!std::isfinite(x)) {
    WriteOverflow(text);
  } else if (!format.scientific()) {
    WriteFixed(x, format, text);
  } else {
    WriteScientific(x, format, text);
  }
}

}  // namespace

// ---- ParseNumber --------------------------------------------------------------
//
// Blanks and the sign are read by hand; the number itself, without its sign,
// goes to std::from_chars once its first character shows it is one. That
// call finds the number's extent (digits with at most one point, an exponent
// only when its mark is followed by a digit after an optional sign, so "12E."
// and "12E-." read as 12) and gives the correctly rounded double however long
// the mantissa is; negating afterwards is exact. Words such as "inf" or "nan"
// never reach it, and "0x1A" reads as 0 (the general format knows no hex). The
// text is read only within its bounds; it need not be null-terminated.
//
// A number too large for a double reads as infinity and one too small as
// zero, both with the number's sign: from_chars reports these as out of range
// without a value, so the value is decided here.
double ParseNumber(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;

  while (p != end && IsBlankOrLineBreak(*p)) ++p;
  bool negative = false;
  if (p != end) {
    negative = (*p == '-');
    p += negative | (*p == '+');
  }

  // A number starts with a digit, or a point and a digit. This guard keeps
  // "inf", "nan", a second sign and the like from std::from_chars, which
  // otherwise reads exactly this grammar: digits with at most one point and
  // an exponent only when its mark is followed by digits ("12E." is 12), and
  // stops at the first character that does not continue the number.
  const char* const number = p;
  if (p == end) return 0.0;
  if (!IsDigit(*p) && !(*p == '.' && end - p >= 2 && IsDigit(p[1]))) return 0.0;

  double value = 0.0;
  const auto result = std::from_chars(number, end, value);
  if (result.ec != std::errc{}) {
    // Out of range is the only failure a number of this grammar can meet.
    value = OutOfRangeValue(number, result.ptr);
  }
  return negative ? -value : value;
}

// ---- NumberToText -------------------------------------------------------------
//
// std::to_chars in general form with 15 digits is printf's "%.15g": x
// correctly rounded to 15 significant digits, positional when the exponent of
// that rounded value lies from -4 to 14 and exponent form otherwise, trailing
// zeros dropped either way. The choice is made on the rounded value
// (999999999999999.9 rounds to 1E+15 and is written so). Only the exponent's
// mark is changed, "e" to "E"; its sign "+" or "-" and its two or three
// digits stay. Zero of either sign is "0". Every value that is not finite
// (+inf, -inf, nan) is kOverflowText: a result that overflowed is shown as
// such rather than as a number.
//
// The digits of the largest doubles round up to 1.79769313486232E+308, which
// lies beyond the range of a double and therefore reads back as infinity.
NumberText NumberToText(double x) {
  NumberText text;
  WriteGeneral(x, text);
  return text;
}

// ---- FormatNumber -------------------------------------------------------------
//
// Fixed form: |x| rounded to m decimal places by std::to_chars, which rounds
// the exact binary value of x; a value exactly halfway between two texts (2.5
// for "0", 0.125 for "0.00") goes to the even last digit. Where that text
// would show more than 15 significant digits, x is rounded to 15 significant
// digits instead (as the general form rounds it) and zeros follow them: 1E+15
// plus 2.5 by "0.00000" is 1000000000000000.00000, 1E+300 is a 1 and 300
// zeros. A text of at most 15 significant digits is the same either way. A
// "-" is written only when the text shows a nonzero digit, so a negative
// value that rounds to zero is "0.00000", never "-0.00000".
//
// Scientific form: std::to_chars in scientific form with m decimals gives the
// mantissa already rounded to m places together with its exponent, including
// the step to the next exponent when rounding reaches 10 (9999.99 by "0.0E-"
// is 1.0E4). The mantissa's decimals are trimmed as in the fixed form; then
// "E", a "-" only for a negative exponent, and the exponent's digits without
// leading zeros. Zero is the mantissa 0 with the exponent 0.
//
// A value that is not finite is kOverflowText; a pattern outside the grammar
// described at ReadPattern writes the general form. No text is longer than
// 1 + 309 + 1 + kMaxFormatPlaces characters, whatever the pattern.
NumberText FormatNumber(double x, const DisplayPattern& format) {
  NumberText text;
  WriteFormatted(x, format, text);
  return text;
}

NumberText FormatNumber(double x, std::string_view pattern) {
  NumberText text;
  WriteFormatted(x, ReadPattern(pattern), text);
  return text;
}

}  // namespace numtext
