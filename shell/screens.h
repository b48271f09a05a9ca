// The shell's own screens: the title screen, the main menu, the information
// screen, the help screen and the chart of SI prefixes.
#pragma once

#include <span>
#include <string_view>

#include "shell/program.h"

namespace shell {

void RegisterShellScreens(Program& program);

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
