// KX Zuzizuv 95: a unit converter with a pocket calculator.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/composition.h"
#include "app/platform_check.h"
#include "shell/program.h"
#include "ui/font_config.h"
#include "ui/qt_toolkit.h"

int main(int argc, char* argv[]) {
  BeginPlatformCheck();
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
  app::Composition composition(program);
  // A screen table that names what is not there stops the program here,
  // before its first window and before any event could find it.
  if (const int status = app::Start(program, stderr); status != 0) {
    std::fflush(nullptr);
    std::_Exit(status);  // nothing half started is torn down (the font reading may still run)
  }
  font_config.Wait();
  toolkit.UseInstalledFamilies();
  const int status = QApplication::exec();
  if (!font_config.Done()) {
    // Ended in the first moments on a busy machine: the font configuration is
    // still being read for a first paint that is past. Nothing waits for it,
    // and nothing it works in is torn down under it.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
