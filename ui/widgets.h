// The widgets the builder makes: a screen window and the controls that Qt
// does not have as they are needed here.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"
#include "shell/toolkit.h"

class QPainter;

namespace ui {

class QtToolkit;

// A top-level window for one screen: its back colour, its picture at the top
// left corner, Enter for its default button, and a close request from the
// window system handed to the toolkit, which runs the screen's way back.
// A native window destroyed from outside (another program, or a window
// manager that went wrong) counts as a close request too, and the screen
// gets a new native window when it is shown again.
class ScreenWindow : public QWidget, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // The window keeps what it needs of the description, not the description.
  ScreenWindow(QtToolkit& toolkit, shell::ScreenHandle handle, const shell::ScreenDesc& desc);

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  shell::ScreenHandle handle() const { return handle_; }
  const std::string& name() const { return name_; }
  // The place of the control whose Click a close request runs, or -1.
  int closeControl() const { return close_control_; }
  // The widgets of the screen's controls, by their places.
  std::vector<QPointer<QWidget>>& widgets() { return widgets_; }
  const std::vector<QPointer<QWidget>>& widgets() const { return widgets_; }
  bool keyPreview() const { return key_preview_; }
  shell::Color back() const { return back_; }
  void SetDefaultButton(QPushButton* button) { default_button_ = button; }
  QPushButton* defaultButton() const { return default_button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void NativeWindowLost();

  QtToolkit& toolkit_;
  const shell::ScreenHandle handle_;
  const std::string name_;
  const int close_control_;
  std::vector<QPointer<QWidget>> widgets_;
  const bool captioned_;
  const bool sizeable_;  // its border may be dragged
  const bool key_preview_;
  const shell::Color back_;
  const shell::Picture picture_;
  QPushButton* default_button_ = nullptr;
  // The marble square, drawn once for the device pixel ratio it was drawn at:
  // every paint of the window (a button's hover repaints it too) reuses it.
  QImage marble_;
  qreal marble_ratio_ = 0;
};

// A text box that hands every key to the screen's KeyPress handler first and
// takes the key itself only when the handler left it. A text longer than the
// box is cut at its right edge; the whole text is then the box's tooltip and
// accessible description.
class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  TextBox(QtToolkit& toolkit, shell::ControlHandle handle, const shell::ControlDesc& desc,
          QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowWholeTextWhenCut();

  QtToolkit& toolkit_;
  shell::ControlHandle handle_;
  bool border_;
};

// A multi-line text box. Its text uses CR LF line ends in the model. Tab
// moves the focus on; on a screen with a default button, Enter presses that
// button and Ctrl+Enter breaks the line.
class MultiLineBox : public QTextEdit {
  Q_OBJECT

 public:
  // The box's font comes with it: its text is laid out once, in that font.
  MultiLineBox(QtToolkit& toolkit, shell::ControlHandle handle, const shell::ControlDesc& desc,
               const QFont& font, QWidget* parent);

  void SetText(const QString& text);  // CR LF line ends
  QString Text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A new font sets the tab stops that follow from it.
  void changeEvent(QEvent* event) override;

 private:
  QtToolkit& toolkit_;
  shell::ControlHandle handle_;
  void SetTabStops();

  int line_spacing_ = 0;  // pixels, 0: the font's
  int tab_stops_ = 0;     // pixels, 0: from the font
};

// A label with a single black border line on its four sides.
class BorderedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit BorderedLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A check box whose square is drawn as on any coloured background: white,
// with a dark outline and a black check mark, whatever the back colour.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  CheckBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A horizontal scroll bar that takes the focus by Tab and by a click, as a
// box or a button does, and whose keys then step it as its arrows and its
// trough do: Left, Up and Page Up towards the minimum, Right, Down and Page
// Down towards the maximum, Home and End to the ends. Qt's own takes no
// focus, and its Left and Right go the other way. With the focus, its thumb
// is framed.
class ScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit ScrollBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// A command button whose focus shows as a dotted frame inside its face.
class Button : public QPushButton {
  Q_OBJECT

 public:
  explicit Button(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A rectangle drawn with a border colour; clicks pass through it.
class ShapeWidget : public QWidget {
  Q_OBJECT

 public:
  ShapeWidget(shell::Color border, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  shell::Color border_;
};

// One of the program's drawn pictures.
class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  PictureWidget(shell::Picture picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  shell::Picture picture_;
};

// A text of the screen model (UTF-8) as Qt holds it.
QString ToQString(std::string_view text);

// A QColor from &H00BBGGRR.
QColor ToQColor(shell::Color color);

// A one-pixel line along the four edges of `rect`, drawn as filled
// rectangles: each edge covers whole device pixels at every scale, so none
// is lost or doubled at a fractional one.
void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color);

// The mark of the focus: a dotted black line along the inside of `rect`.
void DrawFocusMark(QPainter& painter, const QRect& rect);

// A button caption as Qt writes it, wrapped at its blanks onto as many lines
// as the button's width needs ("&" marks the access key, "&&" is one "&").
QString WrapCaption(const QString& caption, const QFont& font, int width);

}  // namespace ui
