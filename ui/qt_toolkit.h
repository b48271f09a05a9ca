// The one binding of the screen model to Qt Widgets.
//
// One generic builder turns each screen description into a top-level window
// and its widgets (15 twips to the pixel; Qt's high-DPI scaling does the
// rest), forwards events to the program with the control's name, index and
// key code, and implements the toolkit interface on those widgets.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shell/program.h"
#include "shell/toolkit.h"

class QWidget;
class QKeyEvent;

namespace ui {

class ScreenWindow;

// Pixels for a length in twips, rounding each place separately.
int Px(int twips);

// Registers the substitutions for font faces that may be missing (Times New
// Roman, Arial, Copperplate Gothic Bold, ...). Call once after QApplication.
void InstallFontSubstitutions();

// The default dialog font of controls that name none (buttons, the help
// text): "MS Sans Serif" 7.5 point, ten pixels at 96 DPI.
void InstallDefaultFont();

class QtToolkit : public QObject, public shell::Toolkit {
  Q_OBJECT

 public:
  QtToolkit();
  ~QtToolkit() override;

  void SetProgram(shell::Program* program) { program_ = program; }

  // Replaces the modal message box (tests).
  using MessageHook = std::function<void(std::string_view text, std::string_view caption, int style)>;
  void SetMessageHook(MessageHook hook) { message_hook_ = std::move(hook); }

  // Prints how long each screen's creation and first showing took, and each
  // Enter in a box until the screen is repainted, when asked to by the
  // environment variable KX_TIMING.
  void SetTiming(bool on) { timing_ = on; }

  // Run once, just before the first screen is shown (its window mapped).
  void SetBeforeFirstShow(std::function<void()> hook) { before_first_show_ = std::move(hook); }

  // Called once the font configuration has been read (before the first
  // paint): from then on captions name the installed family they are drawn
  // in instead of the one asked for, those of the screens made so far
  // included. The faces shown stay the same.
  void UseInstalledFamilies();

  // The window of a created screen, the widget of a control (nullptr when
  // there is none).
  QWidget* Window(std::string_view screen) const;
  QWidget* Widget(const shell::ControlId& id) const;

  bool ended() const { return ended_; }

  // shell::Toolkit
  void CreateScreen(const shell::ScreenDesc& desc) override;
  void ShowScreen(std::string_view screen) override;
  void HideScreen(std::string_view screen) override;
  std::string Text(const shell::ControlId& id) const override;
  void SetText(const shell::ControlId& id, std::string_view text) override;
  int Value(const shell::ControlId& id) const override;
  void SetValue(const shell::ControlId& id, int value) override;
  void SetVisible(const shell::ControlId& id, bool visible) override;
  void SetFocus(const shell::ControlId& id) override;
  void MessageBox(std::string_view text, std::string_view caption, int style) override;
  void SetClipboard(std::string_view text) override;
  std::optional<std::string> ReadFile(std::string_view name, std::size_t max_bytes) override;
  bool ReplaceFile(std::string_view name, std::string_view contents) override;
  void EndProgram() override;

  // From the widgets: an event of a control, or of the screen itself (empty
  // control name). Returns whether a handler consumed the key.
  bool Raise(std::string_view screen, shell::Event& event);

  // From a screen's window: the window system asks to close it. Runs the
  // Click of the screen's close control, or ends the program when it names
  // none.
  void CloseRequest(std::string_view screen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static std::string Key(const shell::ControlId& id);
  QWidget* Require(const shell::ControlId& id) const;

  shell::Program* program_ = nullptr;
  MessageHook message_hook_;
  std::function<void()> before_first_show_;
  bool timing_ = false;
  bool ended_ = false;
  // Known once UseInstalledFamilies() has been called.
  std::optional<QHash<QString, QString>> installed_families_;
  std::map<std::string, std::unique_ptr<ScreenWindow>, std::less<>> windows_;
  std::map<std::string, QPointer<QWidget>, std::less<>> widgets_;
};

// A key code as the screens' KeyPress handlers see it: 13 for Enter, the
// character code for a printable ASCII character, 8 for backspace, else 0.
int KeyCode(const QKeyEvent& event);

}  // namespace ui
