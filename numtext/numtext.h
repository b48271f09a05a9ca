// Number texts: the three stateless conversions every screen uses.
//
// All texts use "." as the decimal point, whatever the locale, and carry no
// thousands separators. The digits come from std::from_chars / std::to_chars.
#pragma once

#include <string>
#include <string_view>

namespace numtext {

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
std::string NumberToText(double x);

// Writes x by a display pattern: "0", "0.0", "0.0" followed by up to nine
// placeholders all "0" or all "#", each optionally followed by "E-".
// More generally any "0", optionally followed by "." and up to
// kMaxFormatPlaces placeholders ("0"s, then "#"s), optionally followed by
// "E-", is understood; every other pattern text writes the general form of
// NumberToText. Details in numtext.cpp. A value that is not finite is
// kOverflowText; a negative value that rounds to zero is written without "-".
std::string FormatNumber(double x, std::string_view pattern);

// The most decimal places a display pattern may ask for.
inline constexpr int kMaxFormatPlaces = 15;

// The text written for a value that is not finite (an overflowed result).
inline constexpr std::string_view kOverflowText = "Overflow";

}  // namespace numtext
