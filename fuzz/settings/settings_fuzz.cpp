// Fuzz target: loading the display settings from any file contents.
//
// The bytes are the contents of "settings.kx" in an in-memory toolkit. The
// record starts as it does at start-up (the defaults) and, a second time,
// with every field changed, so that a field the loader forgot to write shows.
//
// Oracles:
// - the record is either all defaults or exactly the file's four fields as
//   ReadSettingsFields gives them - never some fields of each;
// - DecimalPlaces is 0 to 10, both flags are 0 or 1, the pattern is at most
//   kMaxPatternLength characters without control characters;
// - the record's own settings line reads back as the same record;
// - the settings screen, created on that record, shows values its controls
//   can hold: the scroll bar and the places box agree and lie in 0 to 10, the
//   check boxes are 0 or 1;
// - FormatNumber by the loaded pattern writes a short readable text.
#include <memory>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

  const auto fields =
      settings::ReadSettingsFields(contents.substr(0, settings::kMaxSettingsFileBytes));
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
