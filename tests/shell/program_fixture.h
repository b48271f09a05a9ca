// A whole program on the in-memory toolkit: every screen registered as the
// executable registers them, the settings file held in memory.
#pragma once

#include <gtest/gtest.h>

#include "app/composition.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"

namespace kxtest {

class ProgramTest : public ::testing::Test {
 protected:
  // A click puts the focus on the control, as the mouse does.
  void Click(std::string_view screen, std::string_view control, int index = -1) {
    toolkit.SetFocus({screen, control, index});
    shell::Event e{.kind = shell::EventKind::Click, .control = control, .index = index};
    ASSERT_TRUE(program.Dispatch(screen, e)) << screen << "." << control << " has no Click";
  }
  // A key typed into a box, which has the focus then: returns whether the
  // handler took the key.
  bool Key(std::string_view screen, std::string_view control, int index, shell::Key key) {
    toolkit.SetFocus({screen, control, index});
    shell::Event e{
        .kind = shell::EventKind::KeyPress, .control = control, .index = index, .key = key};
    program.Dispatch(screen, e);
    return e.consumed;
  }
  // Past the title screen, onto the main menu.
  void Enter() {
    program.Start();
    Click(shell::kTitleScreen, "Command1");
  }
  std::string Text(std::string_view screen, std::string_view control, int index = -1) {
    return program.Text(screen, control, index);
  }
  std::vector<std::string> Visible() { return toolkit.VisibleScreens(); }

  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  app::Composition composition{program};
};

}  // namespace kxtest
