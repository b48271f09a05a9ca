/*
 * Keeps a registry of screens, builds and checks their definitions, and routes toolkit events to
 * the handlers bound to them. Screens are registered first; Start then checks each definition and
 * shows the title screen, and ShowScreen makes the others when they are first needed. After that
 * the toolkit calls Dispatch with a handle, Run calls the bound handler, and the handler calls
 * back into navigation and the control accessors, where Resolve turns names into handles. While a
 * handler runs, running_ holds its binding, and MayReach tests navigation against it. Program and
 * Toolkit point at each other, and whichever goes first clears the other's pointer.
 */
#include "shell/program.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

// What raises each kind of event: Load the screen itself, KeyPress a text
// box or (when the screen sees every key first) the screen, Click a button,
// Change a scroll bar.
bool Raises(const ControlDesc* control, bool key_preview, EventKind kind) {
  // A null control stands for the screen itself. A Click bound to a check box or label gives false
  // here, which FaultIn reports as a binding that is never raised.
  switch (kind) {
    case EventKind::Load:
      return control == nullptr;
    case EventKind::KeyPress:
      return control == nullptr ? key_preview : control->kind == ControlKind::TextBox;
    case EventKind::Click:
      return control != nullptr && control->kind == ControlKind::Button;
    case EventKind::Change:
      return control != nullptr && control->kind == ControlKind::HScrollBar;
  }
  return false;
}

const char* KindName(EventKind kind) {
  switch (kind) {
    case EventKind::Load:
      return "Load";
    case EventKind::KeyPress:
      return "KeyPress";
    case EventKind::Click:
      return "Click";
    case EventKind::Change:
      return "Change";
  }
  return "?";
}

// A fault found while the program runs: one line on standard error, and
// the call that found it does nothing.
void ReportFault(const std::string& line) {
  std::fprintf(stderr, "kxzuzizuv95: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

// The handler and the targets keep views, not copies, so the text behind hide and show must
// outlive the binding. The same names go into targets because MayReach refuses a screen the
// running binding does not list. With an empty hide, targets holds just the screen to show.
Binding Navigate(std::string_view control, std::string_view hide, std::string_view show) {
  Binding b{
      .control = control, .kind = EventKind::Click, .handler = [hide, show](Program& p, Event&) {
        if (!hide.empty()) p.HideScreen(hide);
        if (!show.empty()) p.ShowScreen(show);
      }};
  if (!hide.empty()) b.targets.push_back(hide);
  if (!show.empty()) b.targets.push_back(show);
  return b;
}

Toolkit::~Toolkit() { DetachProgram(); }

// Clears both sides of the link, so a second call finds program_ null and does nothing.
void Toolkit::DetachProgram() {
  if (program_ != nullptr) program_->toolkit_ = nullptr;
  program_ = nullptr;
}

Program::Program(Toolkit& toolkit) : toolkit_(&toolkit) {
  // A toolkit serves one program: an earlier one lets go of it.
  if (toolkit.program_ != nullptr) toolkit.program_->toolkit_ = nullptr;
  // The earlier program's toolkit_ was cleared first, so its destructor will not wipe out this new
  // link.
  toolkit.program_ = this;
}

Program::~Program() {
  if (toolkit_ != nullptr) toolkit_->program_ = nullptr;
}

void Program::Register(std::string_view screen, ScreenFactory factory) {
  // A map node stays where it is as others are added, so the Entry pointers kept in handles_
  // remain valid.
  auto [it, inserted] = screens_.try_emplace(std::string(screen));
  if (!inserted) {
    // The first duplicate is remembered for Start to return, and the first registration stays in
    // force.
    if (fault_.empty()) fault_ = "screen " + std::string(screen) + " is registered twice";
    return;
  }
  it->second.factory = std::move(factory);
  // The handle is the entry's position in handles_: the third screen registered gets handle 2.
  // Dispatch and SetValue index by it, so entries must not be removed or reordered.
  it->second.handle = static_cast<ScreenHandle>(handles_.size());
  handles_.push_back(&it->second);
}

Program::Entry* Program::Find(std::string_view screen) {
  auto it = screens_.find(screen);
  return it == screens_.end() ? nullptr : &it->second;
}

const Program::Entry* Program::Find(std::string_view screen) const {
  auto it = screens_.find(screen);
  return it == screens_.end() ? nullptr : &it->second;
}

// Returns at the first fault, so later checks can rely on earlier ones. The control must exist
// before its kind is tested, and the close control check need not ask whether its control is a
// button, since a Click binding has already proved that.
std::optional<std::string> Program::FaultIn(std::string_view screen, const ScreenDef& def,
                                            bool whole) const {
  const std::string where = "screen " + std::string(screen);
  if (def.desc.name != screen) {
    return where + " is described under the name " + std::string(def.desc.name);
  }
  for (auto b = def.bindings.begin(); b != def.bindings.end(); ++b) {
    const ControlDesc* control = nullptr;
    if (!b->control.empty()) {
      // An array is found by any of its members.
      auto c = std::ranges::find(def.desc.controls, b->control, &ControlDesc::name);
      if (c == def.desc.controls.end()) {
        return where + " binds unknown control " + std::string(b->control);
      }
      control = &*c;
    }
    const std::string binding = where +
                                (b->control.empty() ? "" : " control " + std::string(b->control)) +
                                " " + KindName(b->kind);
    if (!Raises(control, def.desc.keyPreview, b->kind)) return binding + " is never raised";
    if (!b->handler) return binding + " has no handler";
    // A second binding of the same event would never run.
    if (std::any_of(b + 1, def.bindings.end(), [&](const Binding& other) {
          return other.control == b->control && other.kind == b->kind;
        })) {
      return binding + " is bound twice";
    }
    for (std::string_view target : b->targets) {
      // Outside Start this check is skipped, because a screen may be described or shown while
      // others are still to be registered.
      if (whole && Find(target) == nullptr) {
        return binding + " navigates to unknown screen " + std::string(target);
      }
    }
  }
  if (!def.desc.closeControl.empty()) {
    const bool bound = std::ranges::any_of(def.bindings, [&](const Binding& b) {
      return b.kind == EventKind::Click && b.control == def.desc.closeControl;
    });
    if (!bound) {
      return where + " closes by control " + std::string(def.desc.closeControl) +
             ", which has no Click";
    }
  }
  return std::nullopt;
}

std::optional<std::string> Program::Make(std::string_view screen, const Entry& entry,
                                         ScreenDef& def, bool whole) const {
  if (!entry.factory) return "screen " + std::string(screen) + " has no definition";
  try {
    def = entry.factory();
  } catch (const std::exception& e) {
    // An exception derived from std::exception becomes an ordinary fault text, so a failing
    // factory is reported like a failed check.
    return "screen " + std::string(screen) + ": " + e.what();
  }
  return FaultIn(screen, def, whole);
}

std::optional<std::string> Program::Define(std::string_view screen, Entry& entry, bool whole) {
  if (entry.def) return std::nullopt;
  // The definition is built in a local, so a fault leaves the entry without one and the next
  // showing tries again.
  ScreenDef def;
  if (std::optional<std::string> fault = Make(screen, entry, def, whole)) return fault;
  // The definition moves to its final place on the heap before anything points into it. The bound
  // tables hold addresses of its bindings, so its bindings vector must not change afterwards.
  entry.def = std::make_unique<ScreenDef>(std::move(def));
  // The names resolved once: every control's place, and each binding at
  // every control it names (an array's at each of its members).
  const std::vector<ControlDesc>& controls = entry.def->desc.controls;
  entry.bound.assign(controls.size(), Bound{});
  for (std::size_t k = 0; k < controls.size(); ++k) {
    entry.places.emplace(std::pair{controls[k].name, controls[k].index}, static_cast<int>(k));
  }
  for (const Binding& b : entry.def->bindings) {
    // The kind is used directly as an index into Bound, which has four slots for the four kinds:
    // Load is 0 and Change is 3. A further kind needs a larger array.
    const auto kind = static_cast<std::size_t>(b.kind);
    if (b.control.empty()) {
      entry.screenBound[kind] = &b;
      continue;
    }
    for (std::size_t k = 0; k < controls.size(); ++k) {
      // For an array with members 0, 1 and 2, this one binding is stored at three places.
      if (controls[k].name == b.control) entry.bound[k][kind] = &b;
    }
  }
  return std::nullopt;
}

ScreenDef Program::Describe(std::string_view screen) const {
  const Entry* e = Find(screen);
  if (e == nullptr) throw std::logic_error("unknown screen " + std::string(screen));
  ScreenDef def = e->factory();
  if (std::optional<std::string> fault = FaultIn(screen, def, false)) {
    throw std::logic_error(*fault);
  }
  return def;
}

std::vector<std::string_view> Program::RegisteredScreens() const {
  std::vector<std::string_view> names;
  names.reserve(screens_.size());
  for (const auto& [name, entry] : screens_) names.emplace_back(name);
  return names;
}

std::optional<std::string> Program::Start() {
  // Every binding is resolved before the first window, so that no name can
  // fail once events run.
  if (!fault_.empty()) return fault_;
  if (Find(kTitleScreen) == nullptr) return "no title screen " + std::string(kTitleScreen);
  for (auto& [name, entry] : screens_) {
    std::optional<std::string> fault;
    if (entry.def) {
      // Define would return at once for an entry that has a definition, without testing its
      // targets against the full registry, so the check is called directly.
      fault = FaultIn(name, *entry.def, true);  // shown before Start (tests): as it stands
    } else if (name == kTitleScreen) {
      fault = Define(name, entry, true);
    } else {
      // Checked and let go: the definition is made again when the screen is
      // first shown, and none but the title screen's is held before that.
      ScreenDef def;
      fault = Make(name, entry, def, true);
    }
    if (fault) return fault;
  }
  ShowScreen(kTitleScreen);
  return std::nullopt;
}

bool Program::MayReach(std::string_view screen) const {
  // With no handler running, as when Start shows the title screen, any screen may be reached. With
  // nested events the innermost binding decides: a Load handler needs its own targets, whatever
  // the Click that led to it names.
  if (running_ == nullptr) return true;
  if (std::ranges::find(running_->targets, screen) != running_->targets.end()) return true;
  ReportFault("screen " + std::string(running_screen_) + " control " +
              std::string(running_->control) + " navigates to " + std::string(screen) +
              ", which its binding does not name");
  return false;
}

bool Program::IsCreated(std::string_view screen) const {
  const Entry* e = Find(screen);
  return e != nullptr && e->created;
}

const ScreenDesc* Program::Created(std::string_view screen) const {
  const Entry* e = Find(screen);
  return e != nullptr && e->created ? &e->def->desc : nullptr;
}

void Program::ShowScreen(std::string_view screen) {
  if (!MayReach(screen) || toolkit_ == nullptr) return;
  Entry* e = Find(screen);
  if (e == nullptr) {
    ReportFault("unknown screen " + std::string(screen));
    return;
  }
  if (!e->created) {
    // Start made the title screen's definition and checked every other one; those
    // are made here, at their first showing (and any screen shown before Start).
    if (std::optional<std::string> fault = Define(screen, *e, false)) {
      ReportFault(*fault);
      return;
    }
    // Set before Load is dispatched, because Dispatch and Resolve turn away a screen that is not
    // created, and the Load handler could then neither run nor reach its controls. It is never
    // reset here, so hiding and showing again raises no second Load.
    e->created = true;
    toolkit_->CreateScreen(e->handle, e->def->desc);
    Event load{.kind = EventKind::Load};
    Dispatch(e->handle, load);
    // The Load handler has run in between, and the toolkit may have let go of the program
    // meanwhile.
    if (toolkit_ == nullptr) return;
  }
  toolkit_->ShowScreen(e->handle);
}

void Program::HideScreen(std::string_view screen) {
  if (!MayReach(screen) || toolkit_ == nullptr) return;
  const Entry* e = Find(screen);
  // Hiding a screen that is unknown or not yet created does nothing and reports nothing, unlike
  // showing an unknown one.
  if (e != nullptr && e->created) toolkit_->HideScreen(e->handle);
}

std::optional<ControlHandle> Program::Resolve(std::string_view screen, std::string_view control,
                                              int index) const {
  // A result therefore also proves that toolkit_ is set, which is why the accessors below use it
  // without a test of their own.
  if (toolkit_ == nullptr) return std::nullopt;
  const Entry* e = Find(screen);
  if (e != nullptr && e->created) {
    auto it = e->places.find({control, index});
    if (it != e->places.end()) return ControlHandle{e->handle, it->second};
  }
  ReportFault("screen " + std::string(screen) + " has no created control " +
              ControlName(control, index));
  return std::nullopt;
}

void Program::EndProgram() {
  if (toolkit_ != nullptr) toolkit_->EndProgram();
}

bool Program::Run(Entry& entry, const Binding* binding, Event& event) {
  if (binding == nullptr) return false;
  // The handler may navigate; keep it alive even if it were replaced.
  Handler handler = binding->handler;
  // The destructor restores the outer binding even when the handler throws. If a Click handler
  // shows a new screen, Load runs inside it, and the Click's own targets apply again once Load
  // returns.
  struct Running {  // restored after nested events (Load, Change) too
    Program& p;
    const Binding* binding;
    std::string_view screen;
    ~Running() {
      p.running_ = binding;
      p.running_screen_ = screen;
    }
  } restore{*this, running_, running_screen_};
  running_ = binding;
  running_screen_ = entry.def->desc.name;
  handler(*this, event);
  return true;
}

bool Program::Dispatch(ControlHandle control, Event& event) {
  // A negative handle becomes a huge unsigned number, so the one comparison with the size rejects
  // it too.
  const auto screen = static_cast<std::size_t>(control.screen);
  if (screen >= handles_.size() || !handles_[screen]->created) return false;
  Entry& e = *handles_[screen];
  const auto place = static_cast<std::size_t>(control.control);
  if (place >= e.bound.size()) return false;
  const ControlDesc& c = e.def->desc.controls[place];
  event.control = c.name;
  event.index = c.index;
  return Run(e, e.bound[place][static_cast<std::size_t>(event.kind)], event);
}

bool Program::Dispatch(ScreenHandle screen, Event& event) {
  const auto h = static_cast<std::size_t>(screen);
  if (h >= handles_.size() || !handles_[h]->created) return false;
  Entry& e = *handles_[h];
  event.control = {};
  return Run(e, e.screenBound[static_cast<std::size_t>(event.kind)], event);
}

bool Program::Dispatch(std::string_view screen, Event& event) {
  Entry* e = Find(screen);
  if (e == nullptr || !e->created) return false;
  const auto kind = static_cast<std::size_t>(event.kind);
  if (event.control.empty()) return Run(*e, e->screenBound[kind], event);
  // Searches by name instead of using the resolved table, and leaves event.index as the caller set
  // it.
  for (const Binding& b : e->def->bindings) {
    if (b.kind == event.kind && b.control == event.control) return Run(*e, &b, event);
  }
  return false;
}

std::string Program::Text(std::string_view screen, std::string_view control, int index) const {
  const std::optional<ControlHandle> c = Resolve(screen, control, index);
  return c ? toolkit_->Text(*c) : std::string();
}

void Program::SetText(std::string_view screen, std::string_view control, int index,
                      std::string_view text) {
  if (const std::optional<ControlHandle> c = Resolve(screen, control, index)) {
    toolkit_->SetText(*c, text);
  }
}

int Program::Value(std::string_view screen, std::string_view control) const {
  // Index -1 means a control outside any array; array members cannot be reached through Value or
  // SetValue.
  const std::optional<ControlHandle> c = Resolve(screen, control, -1);
  return c ? toolkit_->Value(*c) : 0;
}

void Program::SetValue(std::string_view screen, std::string_view control, int value) {
  const std::optional<ControlHandle> c = Resolve(screen, control, -1);
  if (!c) return;
  const int old = toolkit_->Value(*c);
  toolkit_->SetValue(*c, value);
  const ScreenDesc& desc = handles_[static_cast<std::size_t>(c->screen)]->def->desc;
  if (desc.controls[static_cast<std::size_t>(c->control)].kind == ControlKind::HScrollBar &&
      toolkit_->Value(*c) != old) {
    Event change{.kind = EventKind::Change, .value = toolkit_->Value(*c)};
    Dispatch(*c, change);
  }
}

void Program::SetVisible(std::string_view screen, std::string_view control, int index,
                         bool visible) {
  if (const std::optional<ControlHandle> c = Resolve(screen, control, index)) {
    toolkit_->SetVisible(*c, visible);
  }
}

void Program::SetFocus(std::string_view screen, std::string_view control, int index) {
  if (const std::optional<ControlHandle> c = Resolve(screen, control, index)) {
    toolkit_->SetFocus(*c);
  }
}

void Program::MessageBox(std::string_view text, std::string_view caption, MessageStyle style) {
  if (toolkit_ != nullptr) toolkit_->MessageBox(text, caption, style);
}

void Program::SetClipboard(std::string_view text) {
  if (toolkit_ != nullptr) toolkit_->SetClipboard(text);
}

}  // namespace shell
