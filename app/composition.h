// The program put together: every screen registered with the program, and the
// one display settings record. The settings screen edits the record, the
// category screens format by its pattern, and the title screen's OK fills it
// from the settings file.
#pragma once

#include <cstdio>
#include <memory>

#include "settings/display_settings.h"
#include "shell/program.h"

namespace app {

// Starts the program: 0, or the status to end with (1) once the fault that
// stops it has been written to `err` as one line.
int Start(shell::Program& program, std::FILE* err);

class Composition {
 public:
  // Registers every screen with `program`. The handlers share the record
  // with this object: either may go first.
  explicit Composition(shell::Program& program);
  Composition(const Composition&) = delete;
  Composition& operator=(const Composition&) = delete;

  settings::DisplaySettings& settings() { return *settings_; }
  const settings::DisplaySettings& settings() const { return *settings_; }

 private:
  std::shared_ptr<settings::DisplaySettings> settings_ =
      std::make_shared<settings::DisplaySettings>();
};

}  // namespace app
