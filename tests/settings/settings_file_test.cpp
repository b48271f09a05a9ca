// Reading the settings file: what a file's contents give, and LoadSettings
// through the toolkit's file service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"

namespace {

using namespace std::string_literals;
using settings::DisplaySettings;

DisplaySettings Record(std::string pattern, int places, int scientific, int trailing) {
  return {.FormatPattern = std::move(pattern),
          .DecimalPlaces = places,
          .ScientificNotation = scientific,
          .TrailingZeroes = trailing};
}

struct FileCase {
  std::string name;
  std::string contents;
  std::optional<DisplaySettings> fields;  // nullopt: the file gives the defaults
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

class SettingsFileContents : public testing::TestWithParam<FileCase> {};

TEST_P(SettingsFileContents, GiveTheirFieldsOrAllDefaults) {
  const FileCase& c = GetParam();
  EXPECT_EQ(settings::ReadSettingsFields(c.contents), c.fields);
  // The contents are read within their bounds: held in an allocation of
  // exactly their length, so that a sanitizer build catches a read past it.
  const auto exact = std::make_unique<char[]>(c.contents.size());
  std::copy(c.contents.begin(), c.contents.end(), exact.get());
  EXPECT_EQ(settings::ReadSettingsFields(std::string_view(exact.get(), c.contents.size())),
            c.fields);
  // Loaded, the file gives its fields or all the defaults.
  shell::MemoryToolkit toolkit;
  toolkit.files["settings.kx"] = c.contents;
  shell::Program program{toolkit};
  DisplaySettings loaded;
  settings::LoadSettings(program, loaded);
  EXPECT_EQ(loaded, c.fields.value_or(DisplaySettings{}));
}

const std::string k64(64, '#');
const std::string k65(65, '#');

// Files the program writes, and what a hand edit or another program can
// leave; every file that does not hold four valid fields gives the defaults.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFileContents,
    testing::Values(
        // As written by "  Save Settings".
        FileCase{"default_line", "\"0.00000\",5,0,1\r\n", Record("0.00000", 5, 0, 1)},
        FileCase{"three_places_scientific_no_trailing", "\"0.0##E-\",3,1,0\r\n",
                 Record("0.0##E-", 3, 1, 0)},
        FileCase{"no_places", "\"0\",0,0,1\r\n", Record("0", 0, 0, 1)},
        FileCase{"ten_places", "\"0.0#########\",10,0,0\r\n", Record("0.0#########", 10, 0, 0)},
        // The pattern is taken as read, not rebuilt from the numbers.
        FileCase{"pattern_not_matching_numbers", "\"0.000\",8,1,0\r\n", Record("0.000", 8, 1, 0)},
        FileCase{"pattern_outside_the_family", "\"abc\",2,0,1\r\n", Record("abc", 2, 0, 1)},
        FileCase{"empty_quoted_pattern", "\"\",5,0,1\r\n", Record("", 5, 0, 1)},
        FileCase{"quoted_pattern_holding_a_comma", "\"0,00\",2,0,1\r\n", Record("0,00", 2, 0, 1)},
        FileCase{"pattern_of_the_longest_length", "\"" + k64 + "\",2,0,1\r\n",
                 Record(k64, 2, 0, 1)},
        // Line ends and blanks.
        FileCase{"lf_only", "\"0.0#\",2,0,0\n", Record("0.0#", 2, 0, 0)},
        FileCase{"cr_only", "\"0.0#\",2,0,0\r", Record("0.0#", 2, 0, 0)},
        FileCase{"no_line_end", "\"0.0#\",2,0,0", Record("0.0#", 2, 0, 0)},
        FileCase{"one_field_a_line", "\"0.0\"\r\n1\r\n0\r\n1\r\n", Record("0.0", 1, 0, 1)},
        FileCase{"blanks_around_fields", " \"0.0\" , 1 ,0,\t1 \r\n", Record("0.0", 1, 0, 1)},
        FileCase{"byte_order_mark", "\xEF\xBB\xBF\"0.00\",2,0,1\r\n", Record("0.00", 2, 0, 1)},
        // What follows the fourth field is not read.
        FileCase{"five_fields", "\"0.0\",1,0,1,7\r\n", Record("0.0", 1, 0, 1)},
        FileCase{"second_line_of_garbage", "\"0.0\",1,0,1\r\n\xFF\0\x01zz"s,
                 Record("0.0", 1, 0, 1)},
        // An unquoted pattern reads up to the comma, without its blanks.
        FileCase{"places_with_leading_zeros", "\"0.0\",007,00,01\r\n", Record("0.0", 7, 0, 1)},
        FileCase{"unquoted_pattern", "0.00,2,0,1\r\n", Record("0.00", 2, 0, 1)},
        FileCase{"unquoted_pattern_with_blanks", "  0.0## ,3,0,0\r\n", Record("0.0##", 3, 0, 0)},
        FileCase{"unquoted_pattern_of_blanks_only", " ,5,0,1\r\n", Record("", 5, 0, 1)},
        // Quoted, the blanks inside the quotes are part of the pattern.
        FileCase{"quoted_pattern_keeps_its_blanks", "\" 0.00 \",2,0,1\r\n",
                 Record(" 0.00 ", 2, 0, 1)},

        // Missing fields.
        FileCase{"empty", "", std::nullopt}, FileCase{"blank_line", "\r\n", std::nullopt},
        FileCase{"blanks_only", " \t ", std::nullopt},
        FileCase{"one_field", "\"0.0#\"\r\n", std::nullopt},
        FileCase{"three_fields", "\"0.0#\",2,0\r\n", std::nullopt},
        FileCase{"empty_fourth_field", "\"0.0#\",2,0,\r\n", std::nullopt},
        FileCase{"empty_places", "\"0.0#\",,0,1\r\n", std::nullopt},
        FileCase{"empty_field_then_a_line_end", "\"0.0\",1,\n0,1\n", std::nullopt},
        // Fields that are not what the program writes.
        FileCase{"places_negative", "\"0.0\",-1,0,1\r\n", std::nullopt},
        FileCase{"places_eleven", "\"0.0\",11,0,1\r\n", std::nullopt},
        FileCase{"places_fraction", "\"0.0##\",3.7,0,1\r\n", std::nullopt},
        FileCase{"places_with_plus", "\"0.0\",+1,0,1\r\n", std::nullopt},
        FileCase{"places_beyond_int", "\"0.0\",99999999999999999999,0,1\r\n", std::nullopt},
        FileCase{"places_letters", "\"0.0\",abc,0,1\r\n", std::nullopt},
        FileCase{"places_with_trailing_text", "\"0.0\",1 x,0,1\r\n", std::nullopt},
        FileCase{"scientific_two", "\"0.0\",1,2,1\r\n", std::nullopt},
        FileCase{"trailing_two", "\"0.0\",1,0,2\r\n", std::nullopt},
        FileCase{"trailing_negative", "\"0.0\",1,0,-1\r\n", std::nullopt},
        // A number field is unsigned digits: a sign gives the defaults, even
        // where the value it signs is in range.
        FileCase{"places_minus_zero", "\"0.0\",-0,0,1\r\n", std::nullopt},
        FileCase{"places_plus_zero", "\"0.0\",+0,0,1\r\n", std::nullopt},
        FileCase{"places_plus_five", "\"0.0\",+5,0,1\r\n", std::nullopt},
        FileCase{"places_sign_then_blank", "\"0.0\",- 5,0,1\r\n", std::nullopt},
        FileCase{"scientific_minus_zero", "\"0.0\",1,-0,1\r\n", std::nullopt},
        FileCase{"scientific_plus_one", "\"0.0\",1,+1,1\r\n", std::nullopt},
        FileCase{"trailing_minus_zero", "\"0.0\",1,0,-0\r\n", std::nullopt},
        FileCase{"trailing_plus_one", "\"0.0\",1,0,+1\r\n", std::nullopt},
        FileCase{"every_number_signed", "\"0.0\",+1,-0,+1\r\n", std::nullopt},
        // Broken quoting.
        FileCase{"missing_closing_quote", "\"0.0#,2,0,1\r\n", std::nullopt},
        FileCase{"quote_closed_on_the_next_line", "\"0.0#\r\n\",2,0,1\r\n", std::nullopt},
        FileCase{"text_after_closing_quote", "\"0.0\"x,1,0,1\r\n", std::nullopt},
        FileCase{"semicolon_after_closing_quote", "\"0.00\";2,0,1\r\n", std::nullopt},
        FileCase{"quote_not_closed_before_the_fields", "\"0.0\r\n1\r\n0\r\n1\r\n", std::nullopt},
        FileCase{"quote_never_closed", "\"0.0#,2,0,1", std::nullopt},
        // Patterns no settings screen could have written.
        FileCase{"pattern_too_long", "\"" + k65 + "\",2,0,1\r\n", std::nullopt},
        FileCase{"huge_pattern", "\"" + std::string(10000, '0') + "\",5,0,1\r\n", std::nullopt},
        FileCase{"control_character_in_pattern", "\"0.0\x01\",1,0,1\r\n", std::nullopt},
        // Binary files.
        FileCase{"nul_in_pattern", "\"0.0\0\",1,0,1\r\n"s, std::nullopt},
        FileCase{"nul_after_last_field", "\"0.0\",1,0,1\0\0"s, std::nullopt},
        FileCase{"garbage_bytes", "\0\xFF\xFE\x01\"\x80,\0,\x7F,\n\0"s, std::nullopt},
        FileCase{"all_nuls", std::string(64, '\0'), std::nullopt}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// LoadSettings reads the file through the toolkit into the record.
class LoadSettingsTest : public testing::Test {
 protected:
  void Load() { settings::LoadSettings(program, record); }

  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  // Shared with the settings screen's handlers.
  std::shared_ptr<DisplaySettings> shared = std::make_shared<DisplaySettings>();
  DisplaySettings& record = *shared;
};

TEST_F(LoadSettingsTest, NoFileGivesTheDefaults) {
  record = Record("0.0#", 2, 1, 0);
  Load();
  EXPECT_EQ(record, DisplaySettings{});
}

TEST_F(LoadSettingsTest, InvalidFileOverwritesEveryField) {
  toolkit.files["settings.kx"] = "\"0.0##E-\",3,1\r\n";
  record = Record("0.0#", 2, 1, 0);
  Load();
  EXPECT_EQ(record, DisplaySettings{});
}

TEST_F(LoadSettingsTest, ReadsOnlyTheFirstKilobytes) {
  // A valid line followed by a long tail still loads ...
  toolkit.files["settings.kx"] = "\"0.0\",1,0,1\r\n" + std::string(100000, 'x');
  Load();
  EXPECT_EQ(record, Record("0.0", 1, 0, 1));
  // ... and a pattern running past what is read gives the defaults.
  toolkit.files["settings.kx"] = "\"" + std::string(10000, '#') + "\",1,0,1\r\n";
  Load();
  EXPECT_EQ(record, DisplaySettings{});
}

TEST_F(LoadSettingsTest, CreatesNoScreen) {
  settings::RegisterScreens(program, shared);
  toolkit.files["settings.kx"] = "\"0.0\",1,0,1\r\n";
  Load();
  EXPECT_FALSE(program.IsCreated(shell::kSettingsScreen));
  EXPECT_EQ(toolkit.CreateCount(shell::kSettingsScreen), 0);
}

}  // namespace
