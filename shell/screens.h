// The shell's own screens: the title screen, the main menu, the information
// screen, the help screen and the chart of SI prefixes.
#pragma once

#include <span>
#include <string_view>

#include "shell/program.h"

namespace shell {

// Registers the shell's screens. The title screen's OK hides it, shows the
// main menu and then runs `after_title` in the same event, before any other
// screen can be opened: the program's own start-up work goes there.
void RegisterShellScreens(Program& program, Handler after_title);

// One row of the SI prefix chart: 10 raised to `power`, the prefix, its symbol.
struct Prefix {
  int power;
  std::string_view name;
  std::string_view symbol;
};
std::span<const Prefix> PrefixChart();
inline constexpr std::string_view kPrefixChartTitle = "Prefixes and Their Symbols in the SI System";

// The help text, line by line, each line ended by CR LF.
std::string_view HelpText();

}  // namespace shell
