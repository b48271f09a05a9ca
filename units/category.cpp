#include "units/category.h"

#include <cmath>
#include <limits>

#include "numtext/numtext.h"

namespace units {

void EnterConversion(const UnitArray& array, std::span<std::string> texts, int typed,
                     std::string_view pattern) {
  using numtext::FormatNumber;
  using numtext::NumberToText;
  using numtext::ParseNumber;

  // Every box is written by the same pattern: it is read once.
  const numtext::DisplayPattern format = numtext::ReadPattern(pattern);
  const int b = array.base;
  std::string& base_text = texts[static_cast<std::size_t>(b)];

  // The overflow text an earlier Enter left in the box stands for a value
  // beyond the range of a double: read as a number it would be 0, and Enter
  // on it would fill every box with numbers computed from that misread text.
  const std::string& typed_text = texts[static_cast<std::size_t>(typed)];
  const double t = numtext::IsOverflowText(typed_text) ? std::numeric_limits<double>::infinity()
                                                       : ParseNumber(typed_text);

  // The base value in general form.
  bool overflow = !std::isfinite(t);
  if (typed != b) {
    const double base = array.units[static_cast<std::size_t>(typed)].toBase(t);
    overflow = !std::isfinite(base);
    base_text = NumberToText(base);
  }

  // Every other box from the base box's text. When the base value is beyond
  // the range of a double its box holds the overflow text, which would read
  // back as 0: the boxes it feeds show the overflow text too, never numbers
  // computed from a misread text.
  const double x = ParseNumber(base_text);
  for (std::size_t k = 0; k < array.units.size(); ++k) {
    if (static_cast<int>(k) == b) continue;
    std::string& box = texts[k];
    if (overflow) {
      box = numtext::kOverflowText;
    } else {
      box = FormatNumber(array.units[k].fromBase(x), format);
    }
  }

  // The typed box in general form; the base box, unless typed into, by the
  // pattern.
  texts[static_cast<std::size_t>(typed)] = NumberToText(t);
  if (typed != b) {
    if (overflow) {
      base_text = numtext::kOverflowText;
    } else {
      base_text = FormatNumber(x, format);
    }
  }
}

shell::ControlDesc TitleLabel(std::string_view name, std::string_view caption, shell::Rect place) {
  return {.kind = shell::ControlKind::Label,
          .name = name,
          .caption = caption,
          .place = place,
          .font = {.family = "Copperplate Gothic Bold", .points = 24, .bold = true}};
}

std::string AccessibleUnitName(std::string_view caption) {
  std::string name;
  name.reserve(caption.size());
  bool blank = false;
  for (const char ch : caption) {
    if (ch == ' ' || ch == '\r' || ch == '\n' || ch == '\t') {
      blank = !name.empty();
      continue;
    }
    // "Meters/ Second" and "Kilowatt- hours" wrap at the blank on the
    // screen; the name reads them as one word.
    if (blank && name.back() != '/' && name.back() != '-') name += ' ';
    blank = false;
    name += ch;
  }
  while (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

}  // namespace units
