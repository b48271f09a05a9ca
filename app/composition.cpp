// Where the modules meet: the shell's screens, the settings screen, the nine
// category screens and the calculator, registered with one program. The
// modules know only the shell below them; this file alone knows them all.
#include "app/composition.h"

#include "calc/calc_screen.h"
#include "settings/settings.h"
#include "shell/screens.h"
#include "units/category_screens.h"

namespace app {

Composition::Composition(shell::Program& program) {
  // The settings are read when the title screen gives way to the main menu,
  // before any screen that shows or uses them can be opened.
  shell::RegisterShellScreens(program, [this](shell::Program& p, shell::Event&) {
    settings::LoadSettings(p, settings_);
  });
  settings::RegisterScreens(program, settings_);
  units::RegisterScreens(program, settings_.FormatPattern);
  calc::RegisterScreens(program);
}

}  // namespace app
