// The display settings: building the format pattern, the settings file
// "settings.kx" and the settings screen.
//
// The record itself is settings::DisplaySettings (display_settings.h); its one
// instance belongs to whoever puts the program together, which hands it to
// the functions here.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "settings/display_settings.h"
#include "shell/screen_names.h"

namespace shell {
class Program;
}

namespace settings {

using shell::kSettingsScreen;
inline constexpr std::string_view kSettingsFile = "settings.kx";

// Only this much of the settings file is read; its one line is far shorter.
inline constexpr std::size_t kMaxSettingsFileBytes = 4096;
// The longest format pattern a settings file may carry. The patterns the
// program builds have at most 13 characters ("0.0000000000E-").
inline constexpr std::size_t kMaxPatternLength = 64;
// The range of DecimalPlaces, that of the scroll bar.
inline constexpr int kMinDecimalPlaces = 0;
inline constexpr int kMaxDecimalPlaces = 10;

// What the user is told, in a message box of this caption, when "  Save
// Settings" cannot write the file, and at start when a settings file is there
// but cannot be read: each text names the cause in plain words.
inline constexpr std::string_view kSaveFailedCaption = shell::kProgramCaption;
inline constexpr std::string_view kReadFailedCaption = shell::kProgramCaption;
std::string SaveFailedText(files::Failure failure);
std::string ReadFailedText(files::Failure failure);

// The pattern for a number of decimal places (0 to 10), with trailing
// zeroes shown ("0" placeholders) or not ("#" after the first place), with
// or without "E-" for scientific notation: 0, 0.0, 0.00000, 0.0##E-, 0E-.
std::string BuildFormatPattern(int decimal_places, bool trailing_zeroes, bool scientific);

// Rebuilds FormatPattern from DecimalPlaces and two check box values (1 is
// checked): trailing_zeroes as " Display Trailing Zeroes", scientific as
// " Use Scientific Notation". The other fields are left as they are.
void BuildFormatPattern(DisplaySettings& s, int trailing_zeroes, int scientific);

// Reads the four fields of a settings file: the pattern (in double quotes, or
// unquoted up to the comma), then DecimalPlaces, ScientificNotation and
// TrailingZeroes. nullopt when the contents do not hold four valid fields.
std::optional<DisplaySettings> ReadSettingsFields(std::string_view contents);

// The settings file's one line, CR LF ended: "0.00000",5,0,1
std::string SettingsLine(const DisplaySettings& s);

// Fills the record from "settings.kx", or with the defaults when the file is
// missing, unreadable or does not hold valid settings. A file that is there
// but cannot be read is reported, with its cause, before the defaults are
// taken; a missing file or one that holds no valid settings is not. No
// screen is created.
void LoadSettings(shell::Program& program, DisplaySettings& s);

// The Click of "  Save Settings": takes the check boxes of the (created)
// settings screen into the record, rebuilds the pattern and replaces the
// settings file. When the file cannot be written the old one is left as it
// was, the user is told why, and false is returned; the record keeps the rebuilt
// pattern either way.
bool SaveSettings(shell::Program& program, DisplaySettings& s);

// Registers the settings screen, which shows and edits the record; its
// handlers share the record, which so lives as long as they do.
void RegisterScreens(shell::Program& program, std::shared_ptr<DisplaySettings> s);

}  // namespace settings
