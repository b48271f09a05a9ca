// The bare window's controls, as the start-up floor (bare_window.cpp) and the
// paint benchmark build them: a few labels, line edits and buttons at fixed
// places in a window of about the title screen's size.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Places the controls in `window`; returns its "Quit" button.
inline QPushButton* LayOutBareWindow(QWidget& window) {
  window.setGeometry(95, 105, 461, 330);
  const char* const captions[] = {"Inches:", "Feet:", "Yards:"};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromLatin1(captions[row]), &window);
    label->setGeometry(20, 30 + 40 * row, 80, 20);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(110, 26 + 40 * row, 160, 24);
  }
  (new QPushButton(QStringLiteral("OK"), &window))->setGeometry(195, 289, 73, 33);
  auto* quit = new QPushButton(QStringLiteral("Quit"), &window);
  quit->setGeometry(290, 289, 73, 33);
  return quit;
}
