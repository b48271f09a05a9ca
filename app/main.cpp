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
  // The font configuration loads while the toolkit starts.
  ui::FontConfigLoad font_config;
  BeginPlatformCheck(argc, argv);
  QApplication app(argc, argv);
  EndPlatformCheck();
  ui::QtToolkit toolkit;
  // The fonts are read while the title screen is made; its window is mapped
  // once they are, so a close request at its map is never held up by them.
  toolkit.ReadFontsAhead(font_config);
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

  toolkit.SetTiming(std::getenv("KX_TIMING") != nullptr);
  shell::Program program(toolkit);
  app::Composition composition(program);
  // A screen table that names what is not there stops the program here,
  // before its first window and before any event could find it.
  if (const int status = app::Start(program, stderr); status != 0) {
    std::fflush(nullptr);
    std::_Exit(status);  // nothing half started is torn down (the font reading may still run)
  }
  toolkit.UseInstalledFamilies();
  return QApplication::exec();
}
