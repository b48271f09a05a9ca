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
#define Check(ok) \
  do { \
    if (!(ok)) { \
      std::fputs("oracle failed: " #ok "\n", stderr); \
      std::abort(); \
    } \
  } while (false)

namespace oracle {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of the number at the start of a text, found character by
// character.
struct LeadingNumber {
  bool present = false;        // at least one mantissa digit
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

// Whether t is, in full, a number text as FormatNumber writes for a family
// pattern: "-"? digits ("." digits)? ("E" "-"? digits)?, with `scientific`
// deciding whether the exponent part is there.
inline bool IsCompleteNumberText(std::string_view t, bool scientific) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t int_begin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == int_begin) return false;
  if (i < t.size() && t[i] == '.') {
    const std::size_t frac_begin = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == frac_begin) return false;
  }
  if (scientific) {
    if (i == t.size() || t[i] != 'E') return false;
    ++i;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t exp_begin = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == exp_begin) return false;
  }
  return i == t.size();
}

}  // namespace oracle
