// Helpers shared by the number text tests: independent references built
// directly on std::from_chars / std::to_chars, the display patterns the
// settings build, and random doubles of every magnitude.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace numtext_test {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The double a complete number text denotes, read by from_chars alone (the
// texts under test have no blanks and no "+" in front). A text beyond the
// range of a double denotes +/- infinity or zero, as ParseNumber documents.
inline double ValueOfText(std::string_view text) {
  double value = 0.0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Only the tests' near-limit texts get here; decide by the exponent sign.
    const auto e = text.find_first_of("Ee");
    const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    value = tiny ? 0.0 : kInf;
    if (!text.empty() && text[0] == '-') value = -value;
  }
  return value;
}

// x rounded to 15 significant digits, as a double.
inline double RoundTo15Digits(double x) {
  char buffer[64];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  return ValueOfText(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// One display pattern as the settings build it, with what it asks for.
struct FamilyPattern {
  std::string text;
  int places;  // decimal places the value is rounded to
  int kept;    // decimal places always written
  bool scientific;
};

// Places 0 to 10, trailing zeros shown or not, scientific notation or not:
// "0"; "0.0"; "0." and n zeros, or "0.0" and n-1 "#"; each with optional "E-".
inline std::vector<FamilyPattern> FamilyPatterns() {
  std::vector<FamilyPattern> patterns;
  for (int places = 0; places <= 10; ++places) {
    for (bool trailing_zeros : {true, false}) {
      for (bool scientific : {false, true}) {
        FamilyPattern p;
        p.places = places;
        if (places == 0) {
          p.text = "0";
          p.kept = 0;
        } else if (places == 1) {
          p.text = "0.0";
          p.kept = 1;
        } else if (trailing_zeros) {
          p.text = "0." + std::string(static_cast<std::size_t>(places), '0');
          p.kept = places;
        } else {
          p.text = "0.0" + std::string(static_cast<std::size_t>(places - 1), '#');
          p.kept = 1;
        }
        p.scientific = scientific;
        if (scientific) p.text += "E-";
        patterns.push_back(p);
      }
    }
  }
  return patterns;
}

// Random doubles: random bit patterns (finite ones), values spread over the
// decades 1E-20 to 1E+20, and subnormals, in turn.
class RandomDoubles {
 public:
  explicit RandomDoubles(std::uint64_t seed) : engine_(seed) {}

  double AnyFinite() {
    for (;;) {
      const std::uint64_t bits = engine_();
      double x;
      std::memcpy(&x, &bits, sizeof x);
      if (std::isfinite(x)) return x;
    }
  }

  double InDecades(int lowest, int highest) {
    std::uniform_int_distribution<int> decade(lowest, highest);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    const double x = mantissa(engine_) * std::pow(10.0, decade(engine_));
    return (engine_() & 1) ? -x : x;
  }

  double Subnormal() {
    const std::uint64_t bits = (engine_() & 0x000F'FFFF'FFFF'FFFFULL) | (engine_() & (1ULL << 63));
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }

  double Next() {
    switch (turn_++ % 3) {
      case 0:
        return AnyFinite();
      case 1:
        return InDecades(-20, 20);
      default:
        return Subnormal();
    }
  }

 private:
  std::mt19937_64 engine_;
  unsigned turn_ = 0;
};

// Texts of a megabyte in every form ParseNumber reads, and the value each
// denotes: the number text tests check the values, the reliability test that
// reading them copies nothing.
struct MegabyteText {
  const char* name;
  std::string text;
  double value;
};

inline std::vector<MegabyteText> MegabyteTexts() {
  const std::size_t mb = std::size_t{1} << 20;
  return {
      {"integer_digits", std::string(mb, '7'), kInf},
      {"negative_integer_digits", "-" + std::string(mb, '1'), -kInf},
      {"zeros", std::string(mb, '0'), 0.0},
      {"leading_zeros_then_12_5", std::string(mb, '0') + "12.5", 12.5},
      // One digit shifted a million places each way.
      {"million_zeros_and_an_exponent", "1" + std::string(mb, '0') + "E-" + std::to_string(mb - 1),
       10.0},
      {"fraction_of_threes", "0." + std::string(mb, '3'), 1.0 / 3.0},
      {"fraction_without_zero", "." + std::string(mb, '5'), 0.5555555555555556},
      {"long_mantissa_and_an_exponent", "0." + std::string(mb, '3') + "E1", 3.3333333333333335},
      {"blanks_then_minus_4", std::string(mb, ' ') + "-4", -4.0},
      {"far_below_the_range", "0." + std::string(mb, '0') + "1", 0.0},
  };
}

}  // namespace numtext_test
