// The calculator screen form9: its description and the handlers that run the
// calculator engine's keys and mirror the display and the "M" indicator.
#pragma once

#include "shell/program.h"
#include "shell/screen.h"
#include "shell/screen_names.h"

namespace calc {

// Registers form9 (shell::kCalculatorScreen). The screen is created at its
// first showing, when its Load sets the calculator to its initial state;
// hiding it keeps that state.
void RegisterScreens(shell::Program& program);

}  // namespace calc
