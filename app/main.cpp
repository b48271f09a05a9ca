// KX Zuzizuv 95: a unit converter with a pocket calculator.
#include <QApplication>
#include <cstdlib>

#include "app/composition.h"
#include "app/platform_check.h"
#include "shell/program.h"
#include "ui/font_config.h"
#include "ui/qt_toolkit.h"

int main(int argc, char* argv[]) {
  BeginPlatformCheck(argc, argv);
  QApplication app(argc, argv);
  EndPlatformCheck();
  ui::FontConfigReader font_config;
  QApplication::setApplicationName(QStringLiteral("kxzuzizuv95"));
  QGuiApplication::setDesktopFileName(QStringLiteral("kxzuzizuv95"));
  // The program ends only through its own "Quit" (or a close request, which
  // ends it the same way), not when its last window is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallFontSubstitutions();
  ui::InstallDefaultFont();

  ui::QtToolkit toolkit;
  toolkit.SetTiming(std::getenv("KX_TIMING") != nullptr);
  shell::Program program(toolkit);
  toolkit.SetProgram(&program);
  // The title screen is made while the fonts are read, and shown once they
  // are: a close request at its map is then never held up by that reading.
  toolkit.SetBeforeFirstShow([&font_config] { font_config.Wait(); });
  app::Composition composition(program);
  program.Start();
  font_config.Wait();
  toolkit.UseInstalledFamilies();
  return QApplication::exec();
}
