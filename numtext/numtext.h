// Number texts: the three stateless conversions every screen uses.
//
// All texts use "." as the decimal point, whatever the locale, and carry no
// thousands separators. The digits come from std::from_chars / std::to_chars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numtext {

// The most decimal places a display pattern may ask for.
inline constexpr int kMaxFormatPlaces = 15;

// The text written for a value that is not finite (an overflowed result).
inline constexpr std::string_view kOverflowText = "Overflow";

// Whether a text is the overflow text: the one test of it.
constexpr bool IsOverflowText(std::string_view text) { return text == kOverflowText; }

// A written number, its characters held inside the object: writing a number
// never allocates. It reads as a std::string_view; assigned to a std::string
// it reuses that string's room, so a box text that is written again and
// again allocates at most once. A view of it lives only as long as the
// object: keep the NumberText, or copy the text, rather than a view of a
// temporary.
class NumberText {
 public:
  // The longest text: a sign, the 309 integer digits of the largest double,
  // a point and kMaxFormatPlaces decimals.
  static constexpr std::size_t kMaxLength = 1 + 309 + 1 + kMaxFormatPlaces;

  NumberText() noexcept = default;

  const char* data() const noexcept { return chars_ + begin_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view view() const noexcept { return {data(), size_}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const NumberText& a, std::string_view b) noexcept { return a.view() == b; }

 private:
  friend struct NumberTextAccess;
  char chars_[kMaxLength];
  std::uint16_t begin_ = 0;
  std::uint16_t size_ = 0;
};

// Reads the number at the start of `text`: leading blanks (space, tab, CR,
// LF), an optional sign, a mantissa (12, 12., .5, 1.5) and an optional
// exponent ("E" or "e", optional sign, at least one digit). Everything after
// the number is ignored; a text without a leading number reads as 0.
// A number beyond the range of a double reads as +/- infinity, one too small
// as (signed) zero.
double ParseNumber(std::string_view text);

// General form: x rounded to 15 significant digits, the shortest text that
// reads back as that rounded value; exponent form ("1.5E+20", "1E-05") for
// magnitudes from 1E+15 upwards and below 0.0001. Negative zero is "0";
// +inf, -inf and nan are kOverflowText.
NumberText NumberToText(double x);

// Writes x by a display pattern: "0", "0.0", "0.0" followed by up to nine
// placeholders all "0" or all "#", each optionally followed by "E-".
// More generally any "0", optionally followed by "." and up to
// kMaxFormatPlaces placeholders ("0"s, then "#"s), optionally followed by
// "E-", is understood; every other pattern text writes the general form of
// NumberToText. Details in numtext.cpp. A value that is not finite is
// kOverflowText; a negative value that rounds to zero is written without "-".
// The fixed form writes zeros past the fifteenth significant digit.
NumberText FormatNumber(double x, std::string_view pattern);

// A display pattern as FormatNumber understands it. Reading the pattern text
// costs a tenth or so of writing one number, so a caller that writes many
// numbers by one pattern reads it once and hands over the result:
// FormatNumber(x, ReadPattern(p)) is FormatNumber(x, p).
class DisplayPattern {
 public:
  DisplayPattern() = default;  // no pattern of the grammar: the general form

  bool valid() const noexcept { return valid_; }
  int places() const noexcept { return places_; }  // decimal places rounded to
  int kept() const noexcept { return kept_; }      // places written even when 0
  bool scientific() const noexcept { return scientific_; }

 private:
  friend DisplayPattern ReadPattern(std::string_view pattern);
  bool valid_ = false;
  int places_ = 0;
  int kept_ = 0;
  bool scientific_ = false;
};
DisplayPattern ReadPattern(std::string_view pattern);
NumberText FormatNumber(double x, const DisplayPattern& pattern);

}  // namespace numtext
