// The program put together: every screen registered with the program, and the
// one display settings record. The settings screen edits the record, the
// category screens format by its pattern, and the title screen's OK fills it
// from the settings file.
#pragma once

#include "settings/display_settings.h"
#include "shell/program.h"

namespace app {

class Composition {
 public:
  // Registers every screen with `program`. The handlers refer to the record
  // held here, so this lives as long as the program's screens may run.
  explicit Composition(shell::Program& program);
  Composition(const Composition&) = delete;
  Composition& operator=(const Composition&) = delete;

  settings::DisplaySettings& settings() { return settings_; }
  const settings::DisplaySettings& settings() const { return settings_; }

 private:
  settings::DisplaySettings settings_;
};

}  // namespace app
