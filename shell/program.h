// The program: the registry of screens, the navigation operations and the
// dispatch of control events to the handlers bound to them by name.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/screen.h"
#include "shell/screen_names.h"
#include "shell/toolkit.h"

namespace shell {

enum class EventKind { Load, Click, KeyPress, Change };

struct Event {
  EventKind kind = EventKind::Click;
  std::string_view control{};  // empty for the screen's own events (Load, KeyPress preview)
  int index = -1;              // index within a control array
  Key key = Key::None;         // KeyPress: the key
  int value = 0;               // Change: the new value
  bool consumed = false;       // KeyPress: the handler took the key; the control never sees it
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

// Makes a screen's definition. Start calls each once and checks what it
// returns, keeping the title screen's; every other screen's is made again
// when the screen is first shown, and the toolkit creates its window then.
// Describe calls it too and drops what it returns: a factory has no effect
// of its own.
using ScreenFactory = std::function<ScreenDef()>;

class Program {
 public:
  // The program attaches itself to the toolkit, whose events then run its
  // handlers; either may go first, the other then lets go of it.
  explicit Program(Toolkit& toolkit);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // A name registered twice is a fault that Start reports.
  void Register(std::string_view screen, ScreenFactory factory);
  // Builds a registered screen's definition without creating it, for tests
  // and tools (never inside a handler): an unknown screen, or a definition
  // that fails the checks of Start, throws std::logic_error.
  ScreenDef Describe(std::string_view screen) const;
  std::vector<std::string_view> RegisteredScreens() const;

  // Start: every registered screen's definition is made and checked, each
  // binding against its screen's controls (the control, the kind of event
  // it can raise, a handler), against the registry (every screen it shows
  // or hides) and the screen's close control; then the title screen alone
  // is created and shown. Only the title screen's definition is kept: each
  // other screen's is made again when it is first shown. Returns the first fault found, as one line
  // without its line end, and then shows nothing; nothing when it started.
  std::optional<std::string> Start();

  // Navigation.
  void ShowScreen(std::string_view screen);
  void HideScreen(std::string_view screen);
  void EndProgram();
  bool IsCreated(std::string_view screen) const;

  // Event dispatch: from the toolkit by handle (a control's, or the
  // screen's own for Load and the key preview), which fills in the event's
  // control name and index; or by the screen's and the event's names
  // (tests). Returns true when a handler was bound.
  bool Dispatch(ControlHandle control, Event& event);
  bool Dispatch(ScreenHandle screen, Event& event);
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

  void MessageBox(std::string_view text, std::string_view caption, MessageStyle style);
  void SetClipboard(std::string_view text);

  // The toolkit, which is there while the program's events run.
  Toolkit& toolkit() { return *toolkit_; }

  // The description of a created screen, or nullptr.
  const ScreenDesc* Created(std::string_view screen) const;

 private:
  // The bindings of one control (or of the screen), by event kind.
  using Bound = std::array<const Binding*, 4>;
  struct Entry {
    ScreenHandle handle{};
    ScreenFactory factory;
    std::unique_ptr<ScreenDef> def;  // made by Start (or a first showing before it)
    bool created = false;            // the toolkit has its window
    // Resolved once the definition is made: each control's place by its
    // name and index, and the bindings of each control and of the screen.
    std::map<std::pair<std::string_view, int>, int> places;
    std::vector<Bound> bound;
    Bound screenBound{};
  };
  Entry* Find(std::string_view screen);
  const Entry* Find(std::string_view screen) const;
  // The fault in a screen's definition, or nothing; `whole`: the screens its
  // bindings reach are checked against the registry too (once it is whole,
  // at Start).
  std::optional<std::string> FaultIn(std::string_view screen, const ScreenDef& def,
                                     bool whole) const;
  // A created screen's control by its names, or nothing after a fault on
  // standard error.
  std::optional<ControlHandle> Resolve(std::string_view screen, std::string_view control,
                                       int index) const;
  bool Run(Entry& entry, const Binding* binding, Event& event);
  // Makes an entry's definition into `def` and checks it.
  std::optional<std::string> Make(std::string_view screen, const Entry& entry, ScreenDef& def,
                                  bool whole) const;
  // Makes and checks an entry's definition unless it has one.
  std::optional<std::string> Define(std::string_view screen, Entry& entry, bool whole);
  // Whether the handler now running may show or hide `screen`: its binding
  // names it. A fault is reported on standard error.
  bool MayReach(std::string_view screen) const;

  friend class Toolkit;
  Toolkit* toolkit_;   // null once the toolkit is gone
  std::string fault_;  // a fault found before Start, which it reports
  std::map<std::string, Entry, std::less<>> screens_;
  std::vector<Entry*> handles_;  // by handle
  // The binding whose handler is running, and its screen; null between events.
  const Binding* running_ = nullptr;
  std::string_view running_screen_{};
};

}  // namespace shell
