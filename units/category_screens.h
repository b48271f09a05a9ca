// The nine category screens: built from their category tables and bound to
// the shared Enter conversion, "Clear", "Menu" and "Quit".
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shell/program.h"
#include "units/category.h"

namespace units {

// The three buttons of every category screen.
inline constexpr std::string_view kClearButton = "Command1";
inline constexpr std::string_view kMenuButton = "Command2";
inline constexpr std::string_view kQuitButton = "Command3";

// The screen description and handlers of one category. Every Enter formats
// by the pattern as it stands then; the handlers share the pattern.
shell::ScreenDef BuildCategoryScreen(const Category& category,
                                     std::shared_ptr<const std::string> format_pattern);

// Clear: every box of every array, by index, to its array's clear text.
void Clear(shell::Program& program, const Category& category);

// Registers the nine category screens, all formatting by one pattern.
void RegisterScreens(shell::Program& program,
                     const std::shared_ptr<const std::string>& format_pattern);

// The categories, made from their units and the one table of the nine
// screens.
const Category& Length();          // Form2
const Category& Volume();          // Form4
const Category& Mass();            // Form5
const Category& Area();            // Form6
const Category& Time();            // Form10
const Category& Temperature();     // Form11
const Category& Velocity();        // Form12
const Category& EnergyAndPower();  // Form14
const Category& Pressure();        // Form15

// The units of each category, by their index in its box array: one file
// each (energy_power.cpp gives two arrays), with the frames and notes of the
// two screens that have them.
std::span<const Unit> LengthUnits();
std::span<const Unit> VolumeUnits();
std::span<const Unit> MassUnits();
std::span<const Unit> AreaUnits();
std::span<const Unit> TimeUnits();
std::span<const Unit> TemperatureUnits();
std::span<const Unit> VelocityUnits();
std::span<const Unit> EnergyUnits();
std::span<const Unit> PowerUnits();
std::span<const Unit> PressureUnits();
std::span<const shell::ControlDesc> EnergyPowerFrames();
std::span<const shell::ControlDesc> PressureNotes();

}  // namespace units
