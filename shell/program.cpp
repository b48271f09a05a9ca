#include "shell/program.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

// Every binding must name a control of its screen: a misspelt name fails
// when the screen is built, not silently at the first click.
void CheckBindings(std::string_view screen, const ScreenDef& def) {
  for (const Binding& b : def.bindings) {
    if (b.control.empty()) continue;
    bool found = false;
    for (const ControlDesc& c : def.desc.controls) {
      if (c.name == b.control) {
        found = true;
        break;
      }
    }
    if (!found) {
      throw std::logic_error("screen " + std::string(screen) + " binds unknown control " +
                             std::string(b.control));
    }
  }
}

}  // namespace

Binding Navigate(std::string_view control, std::string_view hide, std::string_view show) {
  Binding b{.control = control,
            .kind = EventKind::Click,
            .handler = [hide, show](Program& p, Event&) {
              if (!hide.empty()) p.HideScreen(hide);
              if (!show.empty()) p.ShowScreen(show);
            }};
  if (!hide.empty()) b.targets.push_back(hide);
  if (!show.empty()) b.targets.push_back(show);
  return b;
}

Program::Program(Toolkit& toolkit) : toolkit_(toolkit) {}

void Program::Register(std::string_view screen, ScreenFactory factory) {
  auto [it, inserted] = screens_.try_emplace(std::string(screen));
  if (!inserted) throw std::logic_error("screen registered twice: " + std::string(screen));
  it->second.factory = std::move(factory);
}

Program::Entry* Program::Find(std::string_view screen) {
  auto it = screens_.find(screen);
  return it == screens_.end() ? nullptr : &it->second;
}

const Program::Entry* Program::Find(std::string_view screen) const {
  auto it = screens_.find(screen);
  return it == screens_.end() ? nullptr : &it->second;
}

ScreenDef Program::Describe(std::string_view screen) const {
  const Entry* e = Find(screen);
  if (e == nullptr) throw std::logic_error("unknown screen " + std::string(screen));
  ScreenDef def = e->factory();
  CheckBindings(screen, def);
  return def;
}

std::vector<std::string_view> Program::RegisteredScreens() const {
  std::vector<std::string_view> names;
  names.reserve(screens_.size());
  for (const auto& [name, entry] : screens_) names.emplace_back(name);
  return names;
}

void Program::Start() {
  // Every navigation target must exist before the first event can need it.
  for (const auto& [name, entry] : screens_) {
    const ScreenDef def = Describe(name);
    for (const Binding& b : def.bindings) {
      for (std::string_view target : b.targets) {
        if (Find(target) == nullptr) {
          throw std::logic_error("screen " + name + " control " + std::string(b.control) +
                                 " navigates to unknown screen " + std::string(target));
        }
      }
    }
  }
  ShowScreen(kTitleScreen);
}

void Program::CheckTarget(std::string_view screen) const {
  if (running_ == nullptr) return;
  if (std::find(running_->targets.begin(), running_->targets.end(), screen) ==
      running_->targets.end()) {
    throw std::logic_error("screen " + std::string(running_screen_) + " control " +
                           std::string(running_->control) + " navigates to " +
                           std::string(screen) + ", which its binding does not name");
  }
}

bool Program::IsCreated(std::string_view screen) const {
  const Entry* e = Find(screen);
  return e != nullptr && e->def != nullptr;
}

const ScreenDesc* Program::Created(std::string_view screen) const {
  const Entry* e = Find(screen);
  return e != nullptr && e->def ? &e->def->desc : nullptr;
}

void Program::ShowScreen(std::string_view screen) {
  CheckTarget(screen);
  Entry* e = Find(screen);
  if (e == nullptr) throw std::logic_error("unknown screen " + std::string(screen));
  if (!e->def) {
    auto def = std::make_unique<ScreenDef>(e->factory());
    CheckBindings(screen, *def);
    e->def = std::move(def);
    toolkit_.CreateScreen(e->def->desc);
    Event load{.kind = EventKind::Load};
    Dispatch(screen, load);
  }
  toolkit_.ShowScreen(screen);
}

void Program::HideScreen(std::string_view screen) {
  CheckTarget(screen);
  if (IsCreated(screen)) toolkit_.HideScreen(screen);
}

void Program::EndProgram() { toolkit_.EndProgram(); }

bool Program::Dispatch(std::string_view screen, Event& event) {
  Entry* e = Find(screen);
  if (e == nullptr || !e->def) return false;
  for (const Binding& b : e->def->bindings) {
    if (b.kind == event.kind && b.control == event.control) {
      // The handler may navigate; keep it alive even if it were replaced.
      Handler handler = b.handler;
      struct Running {  // restored after nested events (Load, Change) too
        Program& p;
        const Binding* binding;
        std::string_view screen;
        ~Running() {
          p.running_ = binding;
          p.running_screen_ = screen;
        }
      } restore{*this, running_, running_screen_};
      running_ = &b;
      running_screen_ = e->def->desc.name;
      handler(*this, event);
      return true;
    }
  }
  return false;
}

std::string Program::Text(std::string_view screen, std::string_view control, int index) const {
  return toolkit_.Text({screen, control, index});
}

void Program::SetText(std::string_view screen, std::string_view control, int index,
                      std::string_view text) {
  toolkit_.SetText({screen, control, index}, text);
}

int Program::Value(std::string_view screen, std::string_view control) const {
  return toolkit_.Value({screen, control, -1});
}

void Program::SetValue(std::string_view screen, std::string_view control, int value) {
  const ControlId id{screen, control, -1};
  const int old = toolkit_.Value(id);
  toolkit_.SetValue(id, value);
  const ScreenDesc* desc = Created(screen);
  const ControlDesc* c = desc ? desc->Find(control) : nullptr;
  if (c != nullptr && c->kind == ControlKind::HScrollBar && toolkit_.Value(id) != old) {
    Event change{.kind = EventKind::Change, .control = control, .value = toolkit_.Value(id)};
    Dispatch(screen, change);
  }
}

void Program::SetVisible(std::string_view screen, std::string_view control, int index,
                         bool visible) {
  toolkit_.SetVisible({screen, control, index}, visible);
}

void Program::SetFocus(std::string_view screen, std::string_view control, int index) {
  toolkit_.SetFocus({screen, control, index});
}

void Program::MessageBox(std::string_view text, std::string_view caption, int style) {
  toolkit_.MessageBox(text, caption, style);
}

void Program::SetClipboard(std::string_view text) { toolkit_.SetClipboard(text); }

}  // namespace shell
