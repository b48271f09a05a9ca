// The name of every screen, written once; handlers and tables refer to
// screens through these constants. The main menu reaches every screen, so
// the names live here, below the modules that build the screens.
#pragma once

#include <string_view>

namespace shell {

inline constexpr std::string_view kTitleScreen = "Form8";
inline constexpr std::string_view kMainMenu = "Form1";
inline constexpr std::string_view kInfoScreen = "Form3";
inline constexpr std::string_view kPrefixScreen = "Form13";
inline constexpr std::string_view kHelpScreen = "Form16";
inline constexpr std::string_view kSettingsScreen = "Form7";
inline constexpr std::string_view kLengthScreen = "Form2";
inline constexpr std::string_view kVolumeScreen = "Form4";
inline constexpr std::string_view kMassScreen = "Form5";
inline constexpr std::string_view kAreaScreen = "Form6";
inline constexpr std::string_view kTimeScreen = "Form10";
inline constexpr std::string_view kTemperatureScreen = "Form11";
inline constexpr std::string_view kVelocityScreen = "Form12";
inline constexpr std::string_view kEnergyPowerScreen = "Form14";
inline constexpr std::string_view kPressureScreen = "Form15";
inline constexpr std::string_view kCalculatorScreen = "form9";

// The program's name: the caption of most screens and of some message boxes,
// and the name the desktop shows for every window.
inline constexpr std::string_view kProgramCaption = "KX Zuzizuv 95";

}  // namespace shell
