// The floor for the start-up measurements: a bare Qt Widgets window of about
// the title screen's size with a few labels, line edits and buttons at fixed
// places, and nothing else (no fonts, pictures or screen tables of our own).
// With KX_TIMING set it prints its "create" and "show" times as the program
// prints them for its screens.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool timing = std::getenv("KX_TIMING") != nullptr;
  QElapsedTimer timer;
  timer.start();
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setGeometry(95, 105, 461, 330);

  const char* const captions[] = {"Inches:", "Feet:", "Yards:"};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromLatin1(captions[row]), &window);
    label->setGeometry(20, 30 + 40 * row, 80, 20);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(110, 26 + 40 * row, 160, 24);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  ok->setGeometry(195, 289, 73, 33);
  auto* quit = new QPushButton(QStringLiteral("Quit"), &window);
  quit->setGeometry(290, 289, 73, 33);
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
