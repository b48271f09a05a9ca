// What every fuzz target's oracles share: the check that reports a failed
// oracle, and independent readings of number texts, written directly on the
// grammar and on std::from_chars / std::to_chars.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "number_text_support.h"

// A failed oracle: says which one, then aborts, which libFuzzer reports
// with the input that did it.
#define Check(ok)                                     \
  do {                                                \
    if (!(ok)) {                                      \
      std::fputs("oracle failed: " #ok "\n", stderr); \
      std::abort();                                   \
    }                                                 \
  } while (false)

namespace oracle {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of the number at the start of a text, found character by
// character.
struct LeadingNumber {
  bool present = false;  // at least one mantissa digit
  bool negative = false;
  bool nonzero = false;        // some mantissa digit is not 0
  std::size_t int_digits = 0;  // integer digits after leading zeros
  std::size_t frac_zeros = 0;  // zeros after the point before the first nonzero digit
  long long exponent = 0;      // saturated at +/- 10^6
};

inline LeadingNumber ScanLeadingNumber(std::string_view t) {
  LeadingNumber n;
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.negative = (t[i++] == '-');
  bool any = false;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    any = true;
    if (t[i] != '0' || n.nonzero) {
      n.nonzero = true;
      ++n.int_digits;
    }
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      any = true;
      if (t[i] != '0') n.nonzero = true;
      if (!n.nonzero) ++n.frac_zeros;
    }
  }
  n.present = any;
  if (!any) return n;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) negative = (t[j++] == '-');
    for (; j < t.size() && IsDigit(t[j]); ++j) {
      if (n.exponent < 1000000) n.exponent = n.exponent * 10 + (t[j] - '0');
    }
    if (negative) n.exponent = -n.exponent;
  }
  return n;
}

// The value of a complete number text (infinity or zero beyond the range of
// a double) and a double rounded to 15 significant digits: the references
// the number text tests use too.
using numtext_test::RoundTo15Digits;
using numtext_test::ValueOfText;

// The complete number texts the program writes, read from position i on:
// "-"? digits ("." digits)?; false where that is not there.
inline bool SkipMantissa(std::string_view t, std::size_t& i) {
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t int_begin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == int_begin) return false;
  if (i < t.size() && t[i] == '.') {
    const std::size_t frac_begin = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == frac_begin) return false;
  }
  return true;
}

// "E" sign? digits from position i on, the sign "-" alone or, with
// `plus_sign`, "+" as well; false where that is not there.
inline bool SkipExponent(std::string_view t, std::size_t& i, bool plus_sign) {
  if (i == t.size() || t[i] != 'E') return false;
  ++i;
  if (i < t.size() && (t[i] == '-' || (plus_sign && t[i] == '+'))) ++i;
  const std::size_t exp_begin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i != exp_begin;
}

// Whether t is, in full, a text FormatNumber writes for a family pattern:
// "-"? digits ("." digits)?, then "E" "-"? digits exactly when `scientific`.
inline bool IsPatternText(std::string_view t, bool scientific) {
  std::size_t i = 0;
  if (!SkipMantissa(t, i)) return false;
  if (scientific && !SkipExponent(t, i, false)) return false;
  return i == t.size();
}

// Whether t is, in full, one number as the program writes it into a unit
// box, by a pattern or in general form ("1.5E+20"):
// "-"? digits ("." digits)? ("E" ("+" | "-")? digits)?.
inline bool IsWrittenNumberText(std::string_view t) {
  std::size_t i = 0;
  if (!SkipMantissa(t, i)) return false;
  if (i < t.size() && !SkipExponent(t, i, true)) return false;
  return i == t.size();
}

}  // namespace oracle
