// Fuzz target: loading the display settings from any file contents.
//
// The bytes are the contents of "settings.kx" in an in-memory toolkit. The
// record starts as it does at start-up (the defaults) and, a second time,
// with every field changed, so that a field the loader forgot to write shows.
//
// Oracles:
// - the record is either all defaults or exactly the four fields of the file,
//   as ExpectedFields reads them here by the file's rules, on its own (it
//   shares no code with the program's reader) - never some fields of each;
// - DecimalPlaces is 0 to 10, both flags are 0 or 1, the pattern is at most
//   kMaxPatternLength characters without control characters;
// - the record's own settings line reads back as the same record;
// - the settings screen, created on that record, shows values its controls
//   can hold: the scroll bar and the places box agree and lie in 0 to 10, the
//   check boxes are 0 or 1;
// - FormatNumber by the loaded pattern writes a short readable text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/numtext.h"
#include "oracle.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"

namespace {

bool HasControl(std::string_view s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A number field: digits only, at least one; its value when it is at most
// `max`, leading zeros aside. nullopt for anything else, a sign included.
std::optional<int> Number(std::string_view field, int max) {
  field = Trimmed(field);
  if (field.empty()) return std::nullopt;
  for (const char c : field) {
    if (!oracle::IsDigit(c)) return std::nullopt;
  }
  while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
  if (field.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : field) value = value * 10 + (c - '0');
  if (value > max) return std::nullopt;
  return value;
}

// The file's four fields, read by its rules: a UTF-8 byte order mark first
// is skipped; every line end (CR LF, CR or LF) and every comma ends a field;
// blanks around a field are not part of it; the pattern is the text between
// double quotes, on one line and followed only by blanks, or without quotes
// the text of its field; the numbers are unsigned decimal digits, places 0 to
// 10, the flags 0 or 1; what follows the fourth field is not read. nullopt
// where the file gives the defaults.
std::optional<settings::DisplaySettings> ExpectedFields(std::string_view contents) {
  // Every line end as one LF.
  std::string text;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    if (contents[i] == '\r') {
      text += '\n';
      if (i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    } else {
      text += contents[i];
    }
  }
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

  std::string_view pattern;
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  if (start < rest.size() && rest[start] == '"') {
    const std::size_t close = rest.find('"', start + 1);
    if (close == std::string_view::npos) return std::nullopt;
    pattern = rest.substr(start + 1, close - start - 1);
    if (pattern.find('\n') != std::string_view::npos) return std::nullopt;
    std::size_t after = close + 1;
    while (after < rest.size() && IsBlank(rest[after])) ++after;
    if (after < rest.size() && rest[after] != ',' && rest[after] != '\n') return std::nullopt;
    rest.remove_prefix(std::min(after + 1, rest.size()));
  } else {
    const std::size_t end = rest.find_first_of(",\n");
    pattern = Trimmed(rest.substr(0, end));
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end + 1);
  }
  if (pattern.size() > settings::kMaxPatternLength || HasControl(pattern)) return std::nullopt;

  // The three numbers, each up to the next comma or line end.
  std::string_view numbers[3];
  for (std::string_view& number : numbers) {
    const std::size_t end = rest.find_first_of(",\n");
    number = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const auto places = Number(numbers[0], settings::kMaxDecimalPlaces);
  const auto scientific = Number(numbers[1], 1);
  const auto trailing = Number(numbers[2], 1);
  if (!places || !scientific || !trailing) return std::nullopt;
  settings::DisplaySettings s;
  s.FormatPattern = std::string(pattern);
  s.DecimalPlaces = *places;
  s.ScientificNotation = *scientific;
  s.TrailingZeroes = *trailing;
  return s;
}

settings::DisplaySettings Scrambled() {
  settings::DisplaySettings s;
  s.FormatPattern = "stale";
  s.DecimalPlaces = 77;
  s.ScientificNotation = 5;
  s.TrailingZeroes = -3;
  return s;
}

void CheckLoad(std::string_view contents, const settings::DisplaySettings& before) {
  shell::MemoryToolkit toolkit;
  toolkit.files[std::string(settings::kSettingsFile)] = std::string(contents);
  shell::Program program(toolkit);
  auto shared = std::make_shared<settings::DisplaySettings>(before);
  settings::DisplaySettings& record = *shared;
  settings::RegisterScreens(program, shared);
  settings::LoadSettings(program, record);
  const settings::DisplaySettings s = record;

  const auto fields = ExpectedFields(contents.substr(0, settings::kMaxSettingsFileBytes));
  if (fields) {
    Check(s == *fields);
  } else {
    Check(s == settings::DisplaySettings{});
  }

  Check(s.DecimalPlaces >= settings::kMinDecimalPlaces &&
        s.DecimalPlaces <= settings::kMaxDecimalPlaces);
  Check(s.ScientificNotation == 0 || s.ScientificNotation == 1);
  Check(s.TrailingZeroes == 0 || s.TrailingZeroes == 1);
  Check(s.FormatPattern.size() <= settings::kMaxPatternLength);
  Check(!HasControl(s.FormatPattern));

  // The line the program would save reads back as the same record. A pattern
  // holding a double quote cannot be written back in quotes, and is the one
  // exception.
  if (s.FormatPattern.find('"') == std::string::npos) {
    const auto again = settings::ReadSettingsFields(settings::SettingsLine(s));
    Check(again.has_value() && *again == s);
  }

  // The settings screen shows the record in controls that can hold it.
  program.ShowScreen(settings::kSettingsScreen);
  const int places = program.Value(settings::kSettingsScreen, "HScroll1");
  Check(places == s.DecimalPlaces);
  Check(program.Text(settings::kSettingsScreen, "decimal") == numtext::NumberToText(places));
  const int check1 = program.Value(settings::kSettingsScreen, "Check1");
  const int check2 = program.Value(settings::kSettingsScreen, "Check2");
  Check(check1 == s.ScientificNotation && check2 == s.TrailingZeroes);

  const std::string shown(numtext::FormatNumber(-1234.5678, record.FormatPattern));
  Check(!shown.empty() && shown.size() <= 32);
  Check(std::isfinite(numtext::ParseNumber(shown)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  CheckLoad(contents, settings::DisplaySettings{});
  CheckLoad(contents, Scrambled());
  return 0;
}
