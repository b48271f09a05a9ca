// The format pattern built from the decimal places and the two check boxes,
// and the settings line it is stored in.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "settings/settings.h"

namespace {

using settings::BuildFormatPattern;
using settings::DisplaySettings;
using settings::SettingsLine;

// The patterns by decimal places: with trailing zeroes shown, and without.
// The first decimal place is always "0".
struct PatternRow {
  // From 0 to 10, and equal to the row's position in the table.
  int places;
  const char* shown;
  // From the second place on, each "0" becomes "#": three places give "0.0##" against "0.000".
  // Rows 0 and 1 have no such place, so their two columns are equal.
  const char* not_shown;
};
// Written out by hand rather than computed, so that the expected patterns don't repeat the logic
// under test.
constexpr std::array<PatternRow, 11> kPatterns{{
    {0, "0", "0"},
    {1, "0.0", "0.0"},
    {2, "0.00", "0.0#"},
    {3, "0.000", "0.0##"},
    {4, "0.0000", "0.0###"},
    {5, "0.00000", "0.0####"},
    {6, "0.000000", "0.0#####"},
    {7, "0.0000000", "0.0######"},
    {8, "0.00000000", "0.0#######"},
    {9, "0.000000000", "0.0########"},
    {10, "0.0000000000", "0.0#########"},
}};

// Picks the column, then adds the scientific suffix. Three places without trailing zeroes,
// scientific, give "0.0##" and then "0.0##E-".
std::string Expected(const PatternRow& row, bool trailing, bool scientific) {
  std::string pattern = trailing ? row.shown : row.not_shown;
  if (scientific) pattern += "E-";
  return pattern;
}

// Covers 11 rows with two values for each flag, 44 combinations.
TEST(BuildFormatPattern, EveryPlacesTrailingAndScientificCombination) {
  for (const PatternRow& row : kPatterns) {
    for (bool trailing : {true, false}) {
      for (bool scientific : {false, true}) {
        SCOPED_TRACE(testing::Message() << "places " << row.places << ", trailing " << trailing
                                        << ", scientific " << scientific);
        EXPECT_EQ(BuildFormatPattern(row.places, trailing, scientific),
                  Expected(row, trailing, scientific));
      }
    }
  }
}

// The record form takes the check box values (0 or 1), sets the pattern and
// leaves the stored flags alone: only Save takes the boxes into them.
TEST(BuildFormatPattern, RecordFormSetsThePatternOnly) {
  for (const PatternRow& row : kPatterns) {
    for (int scientific : {0, 1}) {
      for (int trailing : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "places " << row.places << ", scientific " << scientific
                                        << ", trailing " << trailing);
        DisplaySettings s;
        // A pattern the builder can't produce, so a call that leaves the field unset is caught.
        s.FormatPattern = "stale";
        s.DecimalPlaces = row.places;
        // The stored flags are set opposite to the boxes. If the builder read the flags instead of
        // its arguments, or copied the boxes into them, a check below would fail.
        s.ScientificNotation = 1 - scientific;
        s.TrailingZeroes = 1 - trailing;
        // Trailing comes before scientific here, the reverse of the order in the record and in the
        // file. Both are ints, so swapping them would still compile.
        BuildFormatPattern(s, trailing, scientific);
        EXPECT_EQ(s.FormatPattern, Expected(row, trailing == 1, scientific == 1));
        EXPECT_EQ(s.DecimalPlaces, row.places);
        EXPECT_EQ(s.ScientificNotation, 1 - scientific);
        EXPECT_EQ(s.TrailingZeroes, 1 - trailing);
      }
    }
  }
}

TEST(BuildFormatPattern, DefaultRecordHoldsThePatternItsFieldsBuild) {
  DisplaySettings s;
  // A copy, because the call below rewrites the field in place.
  const std::string before = s.FormatPattern;
  BuildFormatPattern(s, s.TrailingZeroes, s.ScientificNotation);
  EXPECT_EQ(s.FormatPattern, before);
  // The defaults are five places, trailing zeroes on and scientific off, which build "0.00000"
  // again.
  EXPECT_EQ(s, DisplaySettings{});
}

TEST(SettingsLine, DefaultIsSeventeenBytes) {
  const std::string line = SettingsLine(DisplaySettings{});
  EXPECT_EQ(line, "\"0.00000\",5,0,1\r\n");
  // Seven characters of pattern, two quotes, six for ",5,0,1" and two for the line end make 17.
  EXPECT_EQ(line.size(), 17u);
}

TEST(SettingsLine, WritesEachField) {
  struct Case {
    const char* name;
    DisplaySettings s;
    const char* line;
  };
  // Fields left out of an initializer keep their defaults: "ten_places" names neither flag, so its
  // line ends in 0,1. In the line, scientific comes before trailing.
  const Case cases[] = {
      {"three_places_scientific_no_trailing",
       {.FormatPattern = "0.0##E-",
        .DecimalPlaces = 3,
        .ScientificNotation = 1,
        .TrailingZeroes = 0},
       "\"0.0##E-\",3,1,0\r\n"},
      {"ten_places",
       {.FormatPattern = "0.0000000000", .DecimalPlaces = 10},
       "\"0.0000000000\",10,0,1\r\n"},
      {"no_places_scientific",
       {.FormatPattern = "0E-", .DecimalPlaces = 0, .ScientificNotation = 1},
       "\"0E-\",0,1,1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SettingsLine(c.s), c.line);
  }
}

// Whatever the settings screen can save reads back as the same record.
TEST(SettingsLine, EverySavableRecordReadsBack) {
  for (int places = 0; places <= 10; ++places) {
    for (int scientific : {0, 1}) {
      for (int trailing : {0, 1}) {
        DisplaySettings s{
            .DecimalPlaces = places, .ScientificNotation = scientific, .TrailingZeroes = trailing};
        // Until this call the pattern is still the default one, which would not match most of the
        // combinations.
        BuildFormatPattern(s, trailing, scientific);
        SCOPED_TRACE(SettingsLine(s));
        // The reader returns an optional, and an empty one never equals a record, so a rejected
        // line fails here too.
        EXPECT_EQ(settings::ReadSettingsFields(SettingsLine(s)), s);
      }
    }
  }
}

}  // namespace
