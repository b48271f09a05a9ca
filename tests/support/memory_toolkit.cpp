/*
 * Plays the part of a window system in memory, so that tests can drive screens and then look at
 * the result. CreateScreen copies a description into the slot its handle numbers, and the
 * handle-based calls read or change that copy through State, which checks the handle. Find leads
 * from names to handles. Message boxes, clipboard, focus and files are plain data, and a preset
 * failure makes file calls fail on demand.
 */
#include "support/memory_toolkit.h"

#include <algorithm>
#include <stdexcept>

namespace shell {

// Borrows the bounds check of the const overload. The const reference is what selects that
// overload; without it this function would call itself forever. Casting const away is sound
// because this object is not const here.
MemoryToolkit::ControlState& MemoryToolkit::State(ControlHandle control) {
  const auto& self = *this;
  return const_cast<ControlState&>(self.State(control));
}

const MemoryToolkit::ControlState& MemoryToolkit::State(ControlHandle control) const {
  // A negative number turns into a huge unsigned one, so the single upper-bound test below rejects
  // it too.
  const auto screen = static_cast<std::size_t>(control.screen);
  const auto place = static_cast<std::size_t>(control.control);
  if (screen >= screens_.size() || place >= screens_[screen].controls.size()) {
    throw std::out_of_range("no such control handle");
  }
  return screens_[screen].controls[place];
}

// The handle is made of positions in the two vectors, so it fits the screen as last created. The
// index must match as well: -1 finds only a control outside an array.
ControlHandle MemoryToolkit::Find(const ControlId& id) const {
  for (std::size_t s = 0; s < screens_.size(); ++s) {
    if (!screens_[s].created || screens_[s].name != id.screen) continue;
    const std::vector<ControlState>& controls = screens_[s].controls;
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (controls[k].name == id.control && controls[k].index == id.index) {
        return {static_cast<ScreenHandle>(s), static_cast<int>(k)};
      }
    }
  }
  throw std::out_of_range("no such control: " + std::string(id.screen) + "." +
                          ControlName(id.control, id.index));
}

void MemoryToolkit::CreateScreen(ScreenHandle screen, const ScreenDesc& desc) {
  const auto h = static_cast<std::size_t>(screen);
  // Handles may arrive in any order: creating 3 first makes four slots, and 0 to 2 wait with no
  // screen in them.
  if (screens_.size() <= h) screens_.resize(h + 1);
  Screen& s = screens_[h];
  s.name = std::string(desc.name);
  s.created = true;
  ++s.creations;
  // Creating a screen again drops every text and value set since, but leaves its visible flag
  // alone and keeps counting creations.
  s.controls.clear();
  for (const ControlDesc& c : desc.controls) {
    s.controls.push_back({.name = std::string(c.name),
                          .index = c.index,
                          .text = std::string(c.caption),
                          .value = c.value,
                          .visible = !c.hidden});
  }
}

void MemoryToolkit::ShowScreen(ScreenHandle screen) {
  // at() throws std::out_of_range for a handle beyond the slots.
  screens_.at(static_cast<std::size_t>(screen)).visible = true;
}

void MemoryToolkit::HideScreen(ScreenHandle screen) {
  screens_.at(static_cast<std::size_t>(screen)).visible = false;
}

bool MemoryToolkit::IsVisible(std::string_view screen) const {
  return std::ranges::any_of(screens_,
                             [&](const Screen& s) { return s.visible && s.name == screen; });
}

std::string MemoryToolkit::Text(ControlHandle control) const { return State(control).text; }

void MemoryToolkit::SetText(ControlHandle control, std::string_view text) {
  State(control).text = std::string(text);
}

int MemoryToolkit::Value(ControlHandle control) const { return State(control).value; }

void MemoryToolkit::SetValue(ControlHandle control, int value) { State(control).value = value; }

void MemoryToolkit::SetVisible(ControlHandle control, bool visible) {
  State(control).visible = visible;
}

void MemoryToolkit::SetFocus(ControlHandle control) {
  // State throws on a bad handle before the focus is touched. The focus is kept as names and
  // index, the form in which tests state it.
  const ControlState& c = State(control);
  focus = {screens_[static_cast<std::size_t>(control.screen)].name, c.name, c.index};
}

void MemoryToolkit::SetFocus(const ControlId& id) { SetFocus(Find(id)); }

void MemoryToolkit::MessageBox(std::string_view text, std::string_view caption,
                               MessageStyle style) {
  messages.push_back({std::string(text), std::string(caption), style});
}

void MemoryToolkit::SetClipboard(std::string_view text) { clipboard = std::string(text); }

files::ReadResult MemoryToolkit::ReadFile(std::string_view name, std::size_t max_bytes) {
  // The preset failure comes before the lookup, so it hides whether the file exists. Nothing here
  // resets it.
  if (read_failure != files::Failure::kNone) return {read_failure, {}};
  auto it = files.find(name);
  if (it == files.end()) return {files::Failure::kMissing, {}};
  // A longer file is cut and still reported as read: ten bytes with a limit of 4 give the first
  // four and kNone.
  return {files::Failure::kNone, it->second.substr(0, max_bytes)};
}

files::Failure MemoryToolkit::ReplaceFile(std::string_view name, std::string_view contents) {
  // On a preset failure the old contents stay as they were.
  if (write_failure != files::Failure::kNone) return write_failure;
  files[std::string(name)] = std::string(contents);
  return files::Failure::kNone;
}

std::vector<std::string> MemoryToolkit::VisibleScreens() const {
  std::vector<std::string> names;
  for (const Screen& s : screens_) {
    if (s.visible) names.push_back(s.name);
  }
  // Sorted as text, not in handle order, so "Form10" comes before "Form2" in an expected list.
  std::ranges::sort(names);
  return names;
}

int MemoryToolkit::CreateCount(std::string_view screen) const {
  for (const Screen& s : screens_) {
    if (s.name == screen) return s.creations;
  }
  // No slot bears the name, so the screen was never created.
  return 0;
}

}  // namespace shell
