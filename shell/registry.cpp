/*
 * Gathers the screens of the shell, settings, zuzizuv and calc modules into one program before it
 * starts.
 */
#include "calc/calc_screen.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "zuzizuv/category_screens.h"

namespace shell {

void RegisterAllScreens(Program& program) {
  RegisterShellScreens(program);
  settings::RegisterScreens(program);
  zuzizuv::RegisterScreens(program);
  calc::RegisterScreens(program);
}

}  // namespace shell
