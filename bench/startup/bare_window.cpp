// The floor for the start-up measurements: a bare Qt Widgets window of about
// the title screen's size with a few labels, line edits and buttons at fixed
// places, and nothing else (no fonts, pictures or screen tables of our own).
// With KX_TIMING set it prints its "create" and "show" times as the program
// prints them for its screens.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "bare_window_layout.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool timing = std::getenv("KX_TIMING") != nullptr;
  QElapsedTimer timer;
  timer.start();
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QPushButton* quit = LayOutBareWindow(window);
  QObject::connect(quit, &QPushButton::clicked, &app, &QApplication::quit);

  const double create_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  timer.restart();
  window.show();
  if (timing) {
    std::fprintf(stderr, "create bare: %.3f ms\nshow bare: %.3f ms\n", create_ms,
                 static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return QApplication::exec();
}
