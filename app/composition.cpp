// Where the modules meet: the shell's screens, the settings screen, the nine
// category screens and the calculator, registered with one program. The
// modules know only the shell below them; this file alone knows them all.
#include "app/composition.h"

#include <optional>
#include <string>

#include "calc/calc_screen.h"
#include "settings/settings.h"
#include "shell/screens.h"
#include "units/category_screens.h"

namespace app {

int Start(shell::Program& program, std::FILE* err) {
  const std::optional<std::string> fault = program.Start();
  if (!fault) return 0;
  std::fprintf(err, "kxzuzizuv95: %s\n", fault->c_str());
  std::fflush(err);
  return 1;
}

Composition::Composition(shell::Program& program) {
  // The settings are read when the title screen gives way to the main menu,
  // before any screen that shows or uses them can be opened.
  shell::RegisterShellScreens(program, [s = settings_](shell::Program& p, shell::Event&) {
    settings::LoadSettings(p, *s);
  });
  settings::RegisterScreens(program, settings_);
  // The pattern, shared with the record it belongs to.
  units::RegisterScreens(program,
                         std::shared_ptr<const std::string>(settings_, &settings_->FormatPattern));
  calc::RegisterScreens(program);
}

}  // namespace app
