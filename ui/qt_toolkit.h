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
#include <vector>

#include "shell/program.h"
#include "shell/toolkit.h"
#include "ui/font_config.h"

class QWidget;
class QElapsedTimer;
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

  // Replaces the modal message box (tests).
  using MessageHook = std::function<void(std::string_view text, std::string_view caption,
                                         shell::MessageStyle style)>;
  void SetMessageHook(MessageHook hook) { message_hook_ = std::move(hook); }

  // Prints how long each screen's creation and first showing took, and each
  // Enter in a box until the screen is repainted, when asked to by the
  // environment variable KX_TIMING.
  void SetTiming(bool on) { timing_ = on; }

  // From now on the toolkit's font database reads the system's fonts on a
  // thread of its own (FontConfigReader), from the configuration `loaded`
  // has loaded, while the first screen is made; a screen's window is mapped,
  // and UseInstalledFamilies() reads the families, only once that reading has
  // ended. Called once, right after QApplication is made.
  void ReadFontsAhead(FontConfigLoad& loaded);

  // Called once the font configuration has been read (before the first
  // paint): from then on captions name the installed family they are drawn
  // in instead of the one asked for, those of the screens made so far
  // included. The faces shown stay the same.
  void UseInstalledFamilies();

  // The window of a created screen, the widget of a control (nullptr when
  // there is none). By name for tests and tools: the program addresses them
  // by handle.
  QWidget* Window(std::string_view screen) const;
  QWidget* Widget(const shell::ControlId& id) const;
  QWidget* Widget(shell::ControlHandle control) const;

  bool ended() const { return ended_; }

  // shell::Toolkit
  void CreateScreen(shell::ScreenHandle screen, const shell::ScreenDesc& desc) override;
  void ShowScreen(shell::ScreenHandle screen) override;
  void HideScreen(shell::ScreenHandle screen) override;
  std::string Text(shell::ControlHandle control) const override;
  void SetText(shell::ControlHandle control, std::string_view text) override;
  int Value(shell::ControlHandle control) const override;
  void SetValue(shell::ControlHandle control, int value) override;
  void SetVisible(shell::ControlHandle control, bool visible) override;
  void SetFocus(shell::ControlHandle control) override;
  void MessageBox(std::string_view text, std::string_view caption,
                  shell::MessageStyle style) override;
  void SetClipboard(std::string_view text) override;
  files::ReadResult ReadFile(std::string_view name, std::size_t max_bytes) override;
  files::Failure ReplaceFile(std::string_view name, std::string_view contents) override;
  void EndProgram() override;

  // From the widgets: an event of a control, or of the screen itself.
  // Returns whether a handler consumed the key.
  bool Raise(shell::ControlHandle control, shell::Event& event);
  bool Raise(shell::ScreenHandle screen, shell::Event& event);

  // From a screen's window: the window system asks to close it. Runs the
  // Click of the screen's close control, or ends the program when it names
  // none.
  void CloseRequest(shell::ScreenHandle screen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScreenWindow* WindowOf(shell::ScreenHandle screen) const;
  // The widget, or nullptr after a line on standard error.
  QWidget* Require(shell::ControlHandle control) const;
  // An event of a control or of a screen itself, handed to the program with
  // its screen noted in raising_; what Raise returns.
  template <typename Handle>
  bool Dispatch(shell::ScreenHandle screen, Handle handle, shell::Event& event);
  // After an event: the timing line of an Enter, when asked for.
  bool Raised(std::string_view screen, const shell::Event& event, const QElapsedTimer& timer);

  MessageHook message_hook_;
  // The screen whose event is being handled: a message box stands over it.
  QPointer<ScreenWindow> raising_;
  bool timing_ = false;
  bool ended_ = false;
  // Known once UseInstalledFamilies() has been called.
  std::optional<QHash<QString, QString>> installed_families_;
  std::vector<std::unique_ptr<ScreenWindow>> windows_;  // by screen handle
  // The last member: its thread, which touches nothing of the toolkit, is
  // joined before anything else goes.
  std::unique_ptr<FontConfigReader> font_reader_;
};

// A key as the screens' KeyPress handlers see it: Enter, backspace, a
// printable ASCII character, else Key::None.
shell::Key KeyOf(const QKeyEvent& event);

}  // namespace ui
