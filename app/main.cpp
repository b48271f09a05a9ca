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
  // The real-window tests compare screenshots pixel by pixel: started by
  // them (KX_STEADY_CURSOR set), the text cursor stands still instead of
  // blinking, drawn in every shot alike.
  if (std::getenv("KX_STEADY_CURSOR") != nullptr) QApplication::setCursorFlashTime(0);
  ui::InstallFontSubstitutions();
  ui::InstallDefaultFont();

  ui::QtToolkit toolkit;
  toolkit.SetTiming(std::getenv("KX_TIMING") != nullptr);
  shell::Program program(toolkit);
  toolkit.SetProgram(&program);
  app::Composition composition(program);
  program.Start();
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
