// The program: the registry of screens, the navigation operations and the
// dispatch of control events to the handlers bound to them by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"
#include "shell/screen_names.h"
#include "shell/toolkit.h"

namespace shell {

enum class EventKind { Load, Click, KeyPress, Change };

struct Event {
  EventKind kind = EventKind::Click;
  std::string_view control{};  // empty for the screen's own events (Load, KeyPress preview)
  int index = -1;            // index within a control array
  int key = 0;               // KeyPress: the key code (13 for Enter)
  int value = 0;             // Change: the new value
  bool consumed = false;     // KeyPress: the handler took the key; the control never sees it
};

class Program;
using Handler = std::function<void(Program&, Event&)>;

struct Binding {
  std::string_view control{};  // empty: the screen itself
  EventKind kind = EventKind::Click;
  Handler handler{};
  // Every screen the handler shows or hides. Start checks that each is
  // registered; a handler that shows or hides a screen not named here fails
  // when it does.
  std::vector<std::string_view> targets{};
};

// A Click binding that hides one screen and then shows another; either may
// be empty.
Binding Navigate(std::string_view control, std::string_view hide, std::string_view show);

// What a screen is once created: its description and its handlers.
struct ScreenDef {
  ScreenDesc desc{};
  std::vector<Binding> bindings{};
};

// Builds a screen the first time it is shown, so that nothing is created
// before it is needed. Start and Describe also call it, to check the
// definition, and drop what it returns: a factory has no effect of its own.
using ScreenFactory = std::function<ScreenDef()>;

class Program {
 public:
  explicit Program(Toolkit& toolkit);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Register(std::string_view screen, ScreenFactory factory);
  // Builds a registered screen's definition without creating it; binding
  // names are checked against the controls (an unknown name throws).
  ScreenDef Describe(std::string_view screen) const;
  std::vector<std::string_view> RegisteredScreens() const;

  // Start: every registered screen's bindings are checked against its
  // controls and against the registry (an unknown control or screen
  // throws), then the title screen alone is created and shown.
  void Start();

  // Navigation.
  void ShowScreen(std::string_view screen);
  void HideScreen(std::string_view screen);
  void EndProgram();
  bool IsCreated(std::string_view screen) const;

  // Event dispatch from the toolkit. Returns true when a handler was bound.
  bool Dispatch(std::string_view screen, Event& event);

  // Controls of any created screen.
  std::string Text(std::string_view screen, std::string_view control, int index = -1) const;
  void SetText(std::string_view screen, std::string_view control, int index, std::string_view text);
  void SetText(std::string_view screen, std::string_view control, std::string_view text) {
    SetText(screen, control, -1, text);
  }
  int Value(std::string_view screen, std::string_view control) const;
  // Sets a check box or scroll bar; a scroll bar whose value changes raises
  // its Change event, as it does when the user moves it.
  void SetValue(std::string_view screen, std::string_view control, int value);
  void SetVisible(std::string_view screen, std::string_view control, int index, bool visible);
  void SetFocus(std::string_view screen, std::string_view control, int index = -1);

  void MessageBox(std::string_view text, std::string_view caption, int style);
  void SetClipboard(std::string_view text);

  Toolkit& toolkit() { return toolkit_; }

  // The description of a created screen, or nullptr.
  const ScreenDesc* Created(std::string_view screen) const;

 private:
  struct Entry {
    ScreenFactory factory;
    std::unique_ptr<ScreenDef> def;  // set once created
  };
  Entry* Find(std::string_view screen);
  const Entry* Find(std::string_view screen) const;
  // Throws when a handler now running shows or hides a screen its binding
  // does not name.
  void CheckTarget(std::string_view screen) const;

  Toolkit& toolkit_;
  std::map<std::string, Entry, std::less<>> screens_;
  // The binding whose handler is running, and its screen; null between events.
  const Binding* running_ = nullptr;
  std::string_view running_screen_{};
};

}  // namespace shell
