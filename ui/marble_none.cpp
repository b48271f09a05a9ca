// The marble squares of a build that could not run marble_gen (a cross
// build without an emulator): none, so the program draws each square on its
// first paint.
#include "ui/marble.h"

namespace ui {

std::span<const MarbleGreys> BuiltMarbles() { return {}; }

}  // namespace ui
