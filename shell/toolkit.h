// What the logic needs of a windowing toolkit and the platform: the one small
// interface through which every handler reaches windows, controls, message
// boxes, the clipboard and the settings file. ui/ implements it on Qt; tests
// use the in-memory MemoryToolkit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "shell/screen.h"

namespace shell {

class Program;

// The message boxes the program shows: an OK button alone, or with an
// exclamation icon as well.
enum class MessageStyle { OkOnly, Exclamation };

// A key as handlers see it: Enter (from the main keys and the keypad alike),
// backspace, or a printable ASCII character as itself (CharacterKey('5'));
// None for every other key.
enum class Key : unsigned char { None = 0, Backspace = 8, Enter = 13 };

constexpr Key CharacterKey(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && code < 127 ? static_cast<Key>(code) : Key::None;
}

// The character of a printable key, or 0.
constexpr char Character(Key key) {
  const auto code = static_cast<unsigned char>(key);
  return code >= 32 && code < 127 ? static_cast<char>(code) : '\0';
}

// A screen as the program and its toolkit address each other about it: the
// order it was registered in. The program resolves the screens' names into
// handles; the toolkit looks nothing up by name.
enum class ScreenHandle : int {};

// A control: its screen's handle and its place among the screen's controls
// (ScreenDesc::controls).
struct ControlHandle {
  ScreenHandle screen{};
  int control = 0;

  friend bool operator==(const ControlHandle&, const ControlHandle&) = default;
};

class Toolkit {
 public:
  Toolkit() = default;
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;
  // A toolkit gone first leaves its program without one: the program's
  // calls then reach nothing, and it raises no event in it again.
  virtual ~Toolkit();

  // The program whose handlers the toolkit's events run: the one made on it
  // (a Program attaches itself), or null when it is gone or there is none.
  Program* program() const { return program_; }

  // Windows. CreateScreen builds every control at its design value; the
  // toolkit keeps what it needs of the description, never the description.
  // The handles are those the program gave the screen and its controls.
  virtual void CreateScreen(ScreenHandle screen, const ScreenDesc& desc) = 0;
  virtual void ShowScreen(ScreenHandle screen) = 0;  // visible, in front
  virtual void HideScreen(ScreenHandle screen) = 0;

  // Controls of created screens. Text is a label's or button's caption, a
  // text box's text. Value is a check box's state (0 or 1) or a scroll bar's
  // position; setting it never raises an event of its own.
  virtual std::string Text(ControlHandle control) const = 0;
  virtual void SetText(ControlHandle control, std::string_view text) = 0;
  virtual int Value(ControlHandle control) const = 0;
  virtual void SetValue(ControlHandle control, int value) = 0;
  virtual void SetVisible(ControlHandle control, bool visible) = 0;
  virtual void SetFocus(ControlHandle control) = 0;

  // Platform. MessageBox is modal: it returns when the user has closed it.
  virtual void MessageBox(std::string_view text, std::string_view caption, MessageStyle style) = 0;
  virtual void SetClipboard(std::string_view text) = 0;

  // Files in the current working directory, named without a path.
  // ReadFile reads at most max_bytes of a regular file, or gives why it
  // cannot (kMissing when there is none). ReplaceFile writes a new file in
  // place of the old one atomically and gives kNone; on failure the old file
  // is left as it was, and the cause is given.
  virtual files::ReadResult ReadFile(std::string_view name, std::size_t max_bytes) = 0;
  virtual files::Failure ReplaceFile(std::string_view name, std::string_view contents) = 0;

  // Ends the program at once.
  virtual void EndProgram() = 0;

 protected:
  // Lets go of the program; a toolkit calls it first in its destructor, so
  // that nothing it tears down raises an event in the program.
  void DetachProgram();

 private:
  friend class Program;
  Program* program_ = nullptr;
};

}  // namespace shell
